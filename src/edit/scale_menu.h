#pragma once
// SCALE: the whole drawing shrunk or enlarged about the origin, on all three
// axes or one, by one of five factors or its larger partner, and redrawn as it goes.
#include <cstdint>
#include <optional>

#include "edit/sub_menu.h"
#include "program_state/program.h"

namespace korvane {

extern const SubMenu kScaleMenu;

// The factor SMALLER (false) or LARGER (true) applies for the stored scale
// factor: the factor itself or its partner, found by exact comparison with
// the five the SCALE MENU sets. None for any other stored value, which a
// drawing file may bring: SMALLER and LARGER then refuse until a factor is chosen.
std::optional<float> ScaleFactorFor(float stored, bool larger);

// `value` times `factor`, the product formed exactly, rounded halves to even
// and held within -7000..7000: for a 16-bit value and one of the factors
// above, whose product lies well inside 32 bits.
int16_t ScaledCoordinate(int value, float factor);

// The coordinates of every end point that the scale axis covers times
// `factor`, each line redrawn right after its ends, over the drawing area cleared once.
void ScaleDrawing(Program& program, float factor);

}  // namespace korvane
