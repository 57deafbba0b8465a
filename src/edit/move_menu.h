#pragma once
// MOVE: the whole drawing shifted along one axis by the move unit, point by
// point within the 3D-Space, and redrawn as it goes; the unit chosen or typed.
#include <cstdint>

#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

extern const SubMenu kMoveMenu;

// `value` moved by `sign` * `unit` and held within -7000..7000. Any 16-bit
// unit, as a drawing file may bring one, is safe.
int16_t MovedCoordinate(int value, int sign, int unit);

// Which coordinate a move changes and which way: field 1 x, 2 y (height), 3 z (depth).
struct MoveDirection {
  int field;
  int sign;
};

// Every end point of every line moved by the move unit in `direction`, each
// line redrawn right after its ends, over the drawing area cleared once.
void MoveDrawing(Program& program, MoveDirection direction);

// The move unit a SPECIFY entry gives: the number typed, held within 1..3000.
int16_t SpecifiedMoveUnit(int typed);

}  // namespace korvane
