#include "view/viewpoint_select.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/projection.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

namespace scan = platform::scan;
namespace ascii = platform::ascii;

constexpr int kCompassRows = 13;

// Start x, y, z, end x, y, z, colour: the axes x (14), y (4) and z (15), then
// the strokes of T above y, F beyond z and R beyond x, each in its axis' colour.
constexpr std::int16_t kCompass[kCompassRows][7] = {
    {0, 0, 0, 2000, 0, 0, 14},           {0, 2000, 0, 0, 0, 0, 4},         {0, 0, 2000, 0, 0, 0, 15},
    {0, 2200, 0, 0, 2400, 0, 4},         {-100, 2400, 0, 100, 2400, 0, 4}, {-70, -100, 2125, -70, 100, 2125, 15},
    {-70, 100, 2125, 90, 100, 2125, 15}, {-70, 0, 2125, 60, 0, 2125, 15},  {2125, -100, 0, 2125, 100, 0, 14},
    {2125, 100, 0, 2200, 100, 0, 14},    {2125, 0, 0, 2200, 0, 0, 14},     {2200, 100, 0, 2200, 0, 0, 14},
    {2160, 0, 0, 2200, -100, 0, 14},
};

// The compass box shows this many units each way from the origin, a little
// beyond the letters, with no aspect correction.
constexpr double kCompassReach = 2420;

// The Enter key's bent arrow, in code page 437.
constexpr const char* kEnterArrow = "\xC4\xD9";

std::string ViewpointPrompt() {
  return std::string("Use direction keys to choose new viewpoint. <") + kEnterArrow + " to select.";
}

// Turn and tip change of one key, in steps.
struct Steer {
  std::uint8_t scan;
  int turn, tip;
};
constexpr Steer kSteering[] = {
    {scan::Left, -1, 0}, {scan::Right, 1, 0}, {scan::Up, 0, 1},    {scan::Down, 0, -1},
    {scan::Home, -1, 1}, {scan::PgUp, 1, 1},  {scan::End, -1, -1}, {scan::PgDn, 1, -1},
};

// One step past either end comes round once; 0 and 360 both stay as they are.
std::int16_t WrapAngle(int angle) {
  if (angle < 0)
    angle += 360;
  else if (angle > 360)
    angle -= 360;
  return std::int16_t(angle);
}

void DrawCompass(platform::Display& screen, int displayMode, const StateTable& s, ViewState& v, ViewTable& preview) {
  ComputeViewCoefficients(preview, s(slot::turnAngle), s(slot::tipAngle));
  ScopedViewport compassBox(screen, StoredBox(s, slot::compassBox), 0, 0);
  compassBox.SetWindow(-kCompassReach, -kCompassReach, kCompassReach, kCompassReach);
  const bool oneInk = BlackAndWhiteScreen(displayMode);
  CompassTable& projected = v.compassScreen;
  for (int i = 1; i <= kCompassRows; ++i) {
    const Point3 start = Project(preview, v.compass(i, 1), v.compass(i, 2), v.compass(i, 3));
    const Point3 end = Project(preview, v.compass(i, 4), v.compass(i, 5), v.compass(i, 6));
    projected(i, 1) = start.x;
    projected(i, 2) = start.y;
    projected(i, 4) = end.x;
    projected(i, 5) = end.y;
    screen.Line(start.x, start.y, end.x, end.y, oneInk ? 1 : v.compass(i, 7));
  }
}

void ShowAngles(platform::Display& screen, int displayMode, const StateTable& state) {
  DrawingTextColour(screen, displayMode, 15);
  screen.PrintAt(7, 70, platform::FormatNumber(state(slot::turnAngle)) + "  ");
  screen.PrintAt(10, 70, platform::FormatNumber(state(slot::tipAngle)) + "  ");
}

// A label as a number, rounded; an empty label reads as 0.
int LabelValue(const std::string& label) {
  const double value = std::strtod(label.c_str(), nullptr);
  return int(platform::RoundHalfEven(std::clamp(value, -32768.0, 32767.0)));
}

constexpr int kSelectorValues = 13;

// The position of the slot's value in the row. A value that is not among the
// row's (one stored in a drawing file, say) starts at the nearest value above
// it, or at the last position when every value is below it.
int StartPosition(const MenuLabels& labels, int row, int value) {
  int position = 0, best = 0;
  for (int j = 1; j <= kSelectorValues; ++j) {
    const int candidate = LabelValue(labels(row, j));
    if (candidate >= value && (position == 0 || candidate < best)) position = j, best = candidate;
  }
  return position == 0 ? kSelectorValues : position;
}

// " 5   ", " 45  ", " 500 ": always at least one blank behind, so that a
// longer value shown earlier is wiped.
void ShowStep(platform::Display& screen, int slotNumber, int value) {
  std::string text = " " + std::to_string(value);
  text += std::string(size_t(std::max(1, 5 - int(text.size()))), ' ');
  if (slotNumber == slot::unitStep)
    screen.PrintAt(22, 75, text);
  else
    screen.PrintAt(13, 70, text);
}

}  // namespace

void FillViewpointCompass(CompassTable& compass) {
  compass.Clear();
  for (int i = 1; i <= kCompassRows; ++i)
    for (int j = 1; j <= 7; ++j) compass(i, j) = kCompass[i - 1][j - 1];
}

void ViewpointSelect(Program& program) {
  platform::Display& screen = program.Screen();
  StateTable& s = program.state;
  ClearBox(screen, StoredBox(s, slot::barBox));
  ClearBox(screen, StoredBox(s, slot::drawBox));
  SetFlag(s, slot::cursorDrawn, false);

  DrawingTextColour(program.Screen(), program.session.displayMode, 14);
  program.Screen().PrintAt(3, 70, "XYZ VP");
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(1, 1, ViewpointPrompt());
  program.Screen().PrintAt(5, 70, "DEGREES:  ");
  DrawingTextColour(program.Screen(), program.session.displayMode, 14);
  program.Screen().PrintAt(6, 70, "Rotation:");
  program.Screen().PrintAt(9, 70, "Tip:");
  program.Screen().PrintAt(12, 70, "By Degree");

  // The compass turns with these; the view table takes them only on Enter.
  ViewTable preview = program.view.table;
  DrawCompass(program.Screen(), program.session.displayMode, program.state, program.view, preview);
  ShowAngles(program.Screen(), program.session.displayMode, program.state);
  program.Screen().PrintAt(13, 70, platform::FormatNumber(s(slot::degreeStep)));

  const std::int16_t entryTurn = s(slot::turnAngle), entryTip = s(slot::tipAngle);
  bool showAngles = true;
  for (;;) {
    if (showAngles) ShowAngles(program.Screen(), program.session.displayMode, program.state);
    showAngles = true;
    const platform::Key key = WaitKeyPaced(program.pc, s);
    if (!key.IsExtended()) {
      if (key.code == ascii::Enter) {
        for (int k = view::m11; k <= view::m33; ++k) program.view.table(k) = preview(k);
        s(slot::savedTurnAngle) = s(slot::turnAngle);
        s(slot::savedTipAngle) = s(slot::tipAngle);
        ClearStatusLine(program.Screen());
        SetCode(s, ViewpointResult::Accepted);
        return;
      }
      if (key.code == ascii::Esc) {
        s(slot::turnAngle) = entryTurn;
        s(slot::tipAngle) = entryTip;
        ClearStatusLine(program.Screen());
        SetCode(s, ViewpointResult::Cancelled);
        return;
      }
      continue;
    }
    if (key.scan == scan::F9) {
      IncrementSelector(program, slot::degreeStep, menu_number::kDegreeSteps);
      DrawingTextColour(program.Screen(), program.session.displayMode, 15);
      program.Screen().PrintAt(1, 1, ViewpointPrompt());
      showAngles = false;  // the angles have not changed
      continue;
    }
    const Steer* steer =
        std::find_if(std::begin(kSteering), std::end(kSteering), [&](const Steer& k) { return k.scan == key.scan; });
    if (steer == std::end(kSteering)) continue;
    const int step = s(slot::degreeStep);
    s(slot::turnAngle) = WrapAngle(s(slot::turnAngle) + steer->turn * step);
    s(slot::tipAngle) = WrapAngle(s(slot::tipAngle) + steer->tip * step);
    DrawCompass(program.Screen(), program.session.displayMode, program.state, program.view, preview);
  }
}

void IncrementSelector(Program& program, int slotNumber, int row) {
  StateTable& s = program.state;
  SetFlag(s, slot::pacedKeys, true);
  ClearStatusLine(program.Screen());
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  const char* what = slotNumber == slot::unitStep ? "Drawing Units. <" : "Degress. <";
  program.Screen().PrintAt(1, 1, std::string("Use direction keys to cycle ") + what + kEnterArrow + " to select.");

  int value = s(slotNumber);
  int position = StartPosition(program.labels, row, value);
  for (;;) {
    const platform::Key key = WaitKeyPaced(program.pc, s);
    if (!key.IsExtended()) {
      if (key.code != ascii::Enter && key.code != ascii::Esc) continue;
      if (key.code == ascii::Enter) {
        s(slotNumber) = std::int16_t(value);
      } else {
        value = s(slotNumber);
        ShowStep(program.Screen(), slotNumber, value);
      }
      ClearStatusLine(program.Screen());
      SetFlag(s, slot::pacedKeys, false);
      return;
    }
    int move = 0;
    switch (key.scan) {
      case scan::Left:
      case scan::Home:
      case scan::End:
      case scan::Down: move = -1; break;
      case scan::Right:
      case scan::Up:
      case scan::PgUp:
      case scan::PgDn: move = 1; break;
      default: continue;
    }
    position = (position - 1 + move + kSelectorValues) % kSelectorValues + 1;
    value = LabelValue(program.labels(row, position));
    ShowStep(program.Screen(), slotNumber, value);
  }
}

}  // namespace korvane
