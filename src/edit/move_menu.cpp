/*
 * Moves the whole drawing along one axis by a unit the user chooses. The menu rows either set the
 * unit in the state, directly or by typing, or call MoveDrawing, which reads that unit and changes
 * the end points of every line while the drawing is redrawn.
 */
#include "edit/move_menu.h"

#include <algorithm>

#include "edit/edited_lines.h"
#include "pc/number_format.h"
#include "ui/input_line.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

constexpr int kLargestUnit = 3000;

// The first number is the coordinate, 1 to 3 for x, y and z, the second the sign. The direction
// rows of the menu pass an index into this table, so both must keep the same order.
constexpr MoveDirection kDirections[] = {
    {1, -1},  // LEFT
    {1, +1},  // RIGHT
    {3, +1},  // FORWARD
    {3, -1},  // BACKWARD
    {2, +1},  // UP
    {2, -1},  // DOWN
};

void ShowUnit(Program& program) {
  DrawingTextColour(program.Screen(), program.session.displayMode, 14);
  program.Screen().PrintAt(18, 70, "Move Unit:");
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(19, 70, platform::FormatUsing("####", program.state(slot::moveUnit)));
}

void Move(Program& program, int direction) { MoveDrawing(program, kDirections[direction]); }

void SetUnit(Program& program, int unit) {
  program.state(slot::moveUnit) = int16_t(unit);
  ShowUnit(program);
}

void Specify(Program& program, int) {
  ClearStatusLine(program.Screen());
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(1, 1, "Move by how many units (1-3000): ");
  // The prompt is 33 characters long, so typing starts right behind it.
  int column = 34;
  const InputLineResult typed =
      InputLine(program.pc, program.session.displayMode, program.state, column, 1, 4, InputKind::Number);
  // An empty entry keeps the unit as it was; text that yields no number counts as 0 and becomes 1.
  if (typed.text.empty()) return;
  SetUnit(program, SpecifiedMoveUnit(typed.number.value_or(0)));
}

constexpr SubMenuRow kMoveRows[] = {
    {"LEFT", Needs::Nothing, Move, 0, Then::KeepBar},
    {"RIGHT", Needs::Nothing, Move, 1, Then::KeepBar},
    {"FORWARD", Needs::Nothing, Move, 2, Then::KeepBar},
    {"BACKWARD", Needs::Nothing, Move, 3, Then::KeepBar},
    {"UP", Needs::Nothing, Move, 4, Then::KeepBar},
    {"DOWN", Needs::Nothing, Move, 5, Then::KeepBar},
    {"200", Needs::Nothing, SetUnit, 200, Then::KeepBar},
    {"500", Needs::Nothing, SetUnit, 500, Then::KeepBar},
    {"1000", Needs::Nothing, SetUnit, 1000, Then::KeepBar},
    {"SPECIFY", Needs::Nothing, Specify, 0, Then::KeepBar},
    {"SCALE", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kScale},
    {"IMAGE", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kLeave},
};

}  // namespace

const SubMenu kMoveMenu{.title = "MOVE MENU", .menuNumber = menu_number::kMove, .rows = kMoveRows, .shown = ShowUnit};

int16_t MovedCoordinate(int value, int sign, int unit) {
  // Wide enough for any 16-bit value and unit; only the stored result is 16 bits.
  const int64_t moved = int64_t(value) + int64_t(sign) * unit;
  // A point stopped at the limit loses the rest of its move, so moving back does not restore its
  // old place.
  return int16_t(std::clamp<int64_t>(moved, -kSpaceLimit, kSpaceLimit));
}

void MoveDrawing(Program& program, MoveDirection direction) {
  const int unit = program.state(slot::moveUnit);
  ChangeEveryLine(program, [&](int16_t* points, int count) {
    for (int n = 0; n < count; ++n) {
      // Records are three values each: for n = 1 and field 3 the index is 5, the second point's z.
      int16_t& v = points[3 * n + direction.field - 1];
      v = MovedCoordinate(v, direction.sign, unit);
    }
  });
}

// Typing 0 gives 1, and 5000 gives 3000.
int16_t SpecifiedMoveUnit(int typed) { return int16_t(std::clamp(typed, 1, kLargestUnit)); }

}  // namespace korvane
