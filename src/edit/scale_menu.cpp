#include "edit/scale_menu.h"

#include <algorithm>
#include <cmath>

#include "edit/edited_lines.h"
#include "pc/number_format.h"
#include "view/command_bar.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

// Each factor the menu sets and its larger partner, as single-precision reals.
constexpr struct {
  float smaller, larger;
} kFactors[] = {{0.99f, 1.01f}, {0.95f, 1.05f}, {0.90f, 1.10f}, {0.75f, 1.25f}, {0.50f, 1.5f}};

// The axis modes: the name shown and the coordinates (x, y, z) each covers.
constexpr struct {
  const char* shown;  // nine characters, so that a shorter name wipes a longer one
  bool fields[3];
} kAxisModes[] = {
    {"ALL SIDES", {true, true, true}},
    {"HEIGHT   ", {false, true, false}},
    {"WIDTH    ", {true, false, false}},
    {"LENGTH   ", {false, false, true}},
};

// Opening a drawing sets the mode to 1, and only the menu changes it; any
// other value is taken as the first.
const auto& AxisModeOf(int mode) { return kAxisModes[mode >= 1 && mode <= 4 ? mode - 1 : 0]; }

void ShowAxis(Program& program) {
  DrawingTextColour(program, 14);
  PrintAt(program, 19, 70, AxisModeOf(program.state(slot::scaleAxis)).shown);
}

void ShowFactor(Program& program) {
  const float factor = program.view.table(view::scaleFactor);
  DrawingTextColour(program, 14);
  PrintAt(program, 20, 70, "By");
  DrawingTextColour(program, 15);
  // A factor none of the five is not shown as a number: it may be anything.
  PrintAt(program, 20, 73, ScaleFactorFor(factor, false) ? platform::FormatUsing(".##", factor) : " --");
}

void ShowAxisAndFactor(Program& program) {
  ShowAxis(program);
  ShowFactor(program);
}

void Scale(Program& program, int larger) {
  ClearStatusLine(program);
  const std::optional<float> factor = ScaleFactorFor(program.view.table(view::scaleFactor), larger != 0);
  if (!factor) {
    ShowMessage(program, "Choose a factor from .99 to .50 first.");
    return;
  }
  ScaleDrawing(program, *factor);
}

void SetFactor(Program& program, int factor) {
  program.view.table(view::scaleFactor) = kFactors[factor].smaller;
  ShowFactor(program);
}

void SetAxis(Program& program, int mode) {
  program.state(slot::scaleAxis) = int16_t(mode);
  ShowAxis(program);
}

constexpr SubMenuRow kScaleRows[] = {
    {"SMALLER", Scale, 0, kStay},
    {"LARGER", Scale, 1, kStay},
    {" .99", SetFactor, 0, kStay},
    {" .95", SetFactor, 1, kStay},
    {" .90", SetFactor, 2, kStay},
    {" .75", SetFactor, 3, kStay},
    {" .50", SetFactor, 4, kStay},
    {"ALL SIDES", SetAxis, 1, kStay},
    {"HEIGHT", SetAxis, 2, kStay},
    {"WIDTH", SetAxis, 3, kStay},
    {"LENGTH", SetAxis, 4, kStay},
    {"MOVE", nullptr, 0, edit_code::kMove},
    {"IMAGE", nullptr, 0, edit_code::kLeave},
};

}  // namespace

const SubMenu kScaleMenu{"SCALE MENU", menu_number::kScale, ShowAxisAndFactor, kScaleRows};

std::optional<float> ScaleFactorFor(float stored, bool larger) {
  for (const auto& f : kFactors)
    if (stored == f.smaller) return larger ? f.larger : f.smaller;
  return std::nullopt;
}

int16_t ScaledCoordinate(int value, float factor) {
  // A double holds the product of a 16-bit integer and a single-precision real
  // exactly; held inside the 3D-Space it is small enough for the quick rounding.
  const double product = double(value) * double(factor);
  return int16_t(platform::RoundSmallHalfEven(std::clamp(product, double(-kSpaceLimit), double(kSpaceLimit))));
}

void ScaleDrawing(Program& program, float factor) {
  DrawingDatabase& d = program.drawing;
  const auto& fields = AxisModeOf(program.state(slot::scaleAxis)).fields;
  ClearForEditedLines(program);
  const LineReprojector reproject(program);
  for (int i = 1; i < d.nextLine; ++i) {
    for (int end = 1; end <= 2; ++end) {
      const int n = d.lineEnds(i, end);
      for (int field = 1; field <= 3; ++field)
        if (fields[field - 1]) d.points(n, field) = ScaledCoordinate(d.points(n, field), factor);
    }
    reproject(i);
  }
}

}  // namespace korvane
