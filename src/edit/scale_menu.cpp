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

// Opening a drawing sets ALL SIDES, and only the menu changes it; any other
// number is taken as ALL SIDES.
const auto& AxisModeOf(ScaleAxis axis) {
  const int row = Stored(axis) - Stored(ScaleAxis::AllSides);
  return kAxisModes[row >= 0 && row < int(std::size(kAxisModes)) ? row : 0];
}

void ShowAxis(platform::Display& screen, int displayMode, const StateTable& state) {
  DrawingTextColour(screen, displayMode, 14);
  screen.PrintAt(19, 70, AxisModeOf(CodeOf<ScaleAxis>(state)).shown);
}

void ShowFactor(platform::Display& screen, int displayMode, const ViewState& view) {
  const float factor = view.table(view::scaleFactor);
  DrawingTextColour(screen, displayMode, 14);
  screen.PrintAt(20, 70, "By");
  DrawingTextColour(screen, displayMode, 15);
  // A factor none of the five is not shown as a number: it may be anything.
  screen.PrintAt(20, 73, ScaleFactorFor(factor, false) ? platform::FormatUsing(".##", factor) : " --");
}

void ShowAxisAndFactor(Program& program) {
  ShowAxis(program.Screen(), program.session.displayMode, program.state);
  ShowFactor(program.Screen(), program.session.displayMode, program.view);
}

void Scale(Program& program, int larger) {
  ClearStatusLine(program.Screen());
  const std::optional<float> factor = ScaleFactorFor(program.view.table(view::scaleFactor), larger != 0);
  if (!factor) {
    ShowMessage(program.pc, program.session, program.state, "Choose a factor from .99 to .50 first.");
    return;
  }
  ScaleDrawing(program, *factor);
}

void SetFactor(Program& program, int factor) {
  program.view.table(view::scaleFactor) = kFactors[factor].smaller;
  ShowFactor(program.Screen(), program.session.displayMode, program.view);
}

void SetAxis(Program& program, int axis) {
  SetCode(program.state, ScaleAxis(axis));
  ShowAxis(program.Screen(), program.session.displayMode, program.state);
}

constexpr SubMenuRow kScaleRows[] = {
    {"SMALLER", Needs::Nothing, Scale, 0, Then::KeepBar},
    {"LARGER", Needs::Nothing, Scale, 1, Then::KeepBar},
    {" .99", Needs::Nothing, SetFactor, 0, Then::KeepBar},
    {" .95", Needs::Nothing, SetFactor, 1, Then::KeepBar},
    {" .90", Needs::Nothing, SetFactor, 2, Then::KeepBar},
    {" .75", Needs::Nothing, SetFactor, 3, Then::KeepBar},
    {" .50", Needs::Nothing, SetFactor, 4, Then::KeepBar},
    {"ALL SIDES", Needs::Nothing, SetAxis, Stored(ScaleAxis::AllSides), Then::KeepBar},
    {"HEIGHT", Needs::Nothing, SetAxis, Stored(ScaleAxis::Height), Then::KeepBar},
    {"WIDTH", Needs::Nothing, SetAxis, Stored(ScaleAxis::Width), Then::KeepBar},
    {"LENGTH", Needs::Nothing, SetAxis, Stored(ScaleAxis::Length), Then::KeepBar},
    {"MOVE", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kMove},
    {"IMAGE", Needs::Nothing, nullptr, 0, Then::Leave, edit_code::kLeave},
};

}  // namespace

const SubMenu kScaleMenu{
    .title = "SCALE MENU", .menuNumber = menu_number::kScale, .rows = kScaleRows, .shown = ShowAxisAndFactor};

std::optional<float> ScaleFactorFor(float stored, bool larger) {
  for (const auto& f : kFactors)
    if (stored == f.smaller) return larger ? f.larger : f.smaller;
  return std::nullopt;
}

int16_t ScaledCoordinate(int value, float factor) {
  // A double holds the product of a 16-bit integer and a single-precision
  // real exactly, and it is small enough for the quick rounding into 32
  // bits. Rounded first and held within the 3D-Space after, it comes out as
  // held first and rounded, the limits being whole numbers; in this order a
  // loop of it works on whole vectors of coordinates.
  const auto rounded = platform::RoundSmallHalfEven<int32_t>(double(value) * double(factor));
  return int16_t(std::clamp(rounded, -kSpaceLimit, kSpaceLimit));
}

void ScaleDrawing(Program& program, float factor) {
  const auto& fields = AxisModeOf(CodeOf<ScaleAxis>(program.state)).fields;
  ChangeEveryLine(program, [&](int16_t* points, int count) {
    if (fields[0] && fields[1] && fields[2]) {  // ALL SIDES: every coordinate in one loop
      for (int k = 0; k < 3 * count; ++k) points[k] = ScaledCoordinate(points[k], factor);
      return;
    }
    for (int field = 0; field < 3; ++field)
      if (fields[field])
        for (int n = 0; n < count; ++n) points[3 * n + field] = ScaledCoordinate(points[3 * n + field], factor);
  });
}

}  // namespace korvane
