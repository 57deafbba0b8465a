#include "edit/move_menu.h"

#include <algorithm>

#include "edit/edited_lines.h"
#include "pc/number_format.h"
#include "ui/input_line.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

constexpr int kLargestUnit = 3000;

constexpr MoveDirection kDirections[] = {
    {1, -1},  // LEFT
    {1, +1},  // RIGHT
    {3, +1},  // FORWARD
    {3, -1},  // BACKWARD
    {2, +1},  // UP
    {2, -1},  // DOWN
};

void ShowUnit(Program& program) {
  DrawingTextColour(program, 14);
  PrintAt(program, 18, 70, "Move Unit:");
  DrawingTextColour(program, 15);
  PrintAt(program, 19, 70, platform::FormatUsing("####", program.state(slot::moveUnit)));
}

void Move(Program& program, int direction) { MoveDrawing(program, kDirections[direction]); }

void SetUnit(Program& program, int unit) {
  program.state(slot::moveUnit) = int16_t(unit);
  ShowUnit(program);
}

void Specify(Program& program, int) {
  ClearStatusLine(program);
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, "Move by how many units (1-3000): ");
  int column = 34;
  const InputLineResult typed = InputLine(program, column, 1, 4, InputKind::Number);
  if (typed.text.empty()) return;
  SetUnit(program, SpecifiedMoveUnit(typed.number.value_or(0)));
}

constexpr SubMenuRow kMoveRows[] = {
    {"LEFT", Move, 0, kStay},
    {"RIGHT", Move, 1, kStay},
    {"FORWARD", Move, 2, kStay},
    {"BACKWARD", Move, 3, kStay},
    {"UP", Move, 4, kStay},
    {"DOWN", Move, 5, kStay},
    {"200", SetUnit, 200, kStay},
    {"500", SetUnit, 500, kStay},
    {"1000", SetUnit, 1000, kStay},
    {"SPECIFY", Specify, 0, kStay},
    {"SCALE", nullptr, 0, edit_code::kScale},
    {"IMAGE", nullptr, 0, edit_code::kLeave},
};

}  // namespace

const SubMenu kMoveMenu{"MOVE MENU", menu_number::kMove, ShowUnit, kMoveRows};

int16_t MovedCoordinate(int value, int sign, int unit) {
  // Wide enough for any 16-bit value and unit; only the stored result is 16 bits.
  const int64_t moved = int64_t(value) + int64_t(sign) * unit;
  return int16_t(std::clamp<int64_t>(moved, -kSpaceLimit, kSpaceLimit));
}

void MoveDrawing(Program& program, MoveDirection direction) {
  DrawingDatabase& d = program.drawing;
  const int unit = program.state(slot::moveUnit);
  ClearForEditedLines(program);
  const LineReprojector reproject(program);
  for (int i = 1; i < d.nextLine; ++i) {
    for (int end = 1; end <= 2; ++end) {
      int16_t& v = d.points(d.lineEnds(i, end), direction.field);
      v = MovedCoordinate(v, direction.sign, unit);
    }
    reproject(i);
  }
}

int16_t SpecifiedMoveUnit(int typed) { return int16_t(std::clamp(typed, 1, kLargestUnit)); }

}  // namespace korvane
