#include "view/pan_zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

using testing::DrawingHarness;
using testing::Window;
using testing::WindowOf;
void SetWindow(Program& p, const Window& w) {
  for (int i = 0; i < 4; ++i) p.view.table(view::windowX1 + i) = w[size_t(i)];
}

int Tones(const std::string& trace) { return int(std::count(trace.begin(), trace.end(), '\n')); }

// The keys of the mode from a given window and zoom level: where the window
// and the level end, and how many keys were refused with a beep.
TEST(PanZoom, ZoomAndPanKeysFromAWindowAndLevel) {
  constexpr Window kReset{-3000, -3000, 3000, 3000};
  const struct {
    const char* name;
    Window start;
    int level;
    const char* keys;
    Window window;
    int levelAfter, tones;
  } cases[] = {
      // Zooming: 375 drawing units on every side per level, the centre kept.
      {"three + from the normal window", kReset, 8, "+++", {-1875, -1875, 1875, 1875}, 5, 0},
      {"1 back to normal", kReset, 8, "+++1", kReset, 8, 0},
      {"a digit jumps", kReset, 8, "5", {-1500, -1500, 1500, 1500}, 4, 0},
      {"the same digit again repaints", kReset, 8, "55", {-1500, -1500, 1500, 1500}, 4, 0},
      {"- out again", kReset, 8, "8-", {-750, -750, 750, 750}, 2, 0},
      {"+ at the closest level", kReset, 8, "8+", {-375, -375, 375, 375}, 1, 1},
      {"8 at the closest level", kReset, 8, "88", {-375, -375, 375, 375}, 1, 1},
      {"- at the normal level", kReset, 8, "-", kReset, 8, 1},
      {"1 at the normal level", kReset, 8, "1", kReset, 8, 1},
      // Panning: a third of the window, the limit tested before the move.
      {"Right twice, then the beep", kReset, 8, "{Right}{Right}{Right}", {1000, -3000, 7000, 3000}, 8, 1},
      {"Left at exactly -6000 still moves", {-6000, -3000, 0, 3000}, 8, "{Left}", {-8000, -3000, -2000, 3000}, 8, 0},
      {"Left past -6000 beeps", {-6001, -3000, 0, 3000}, 8, "{Left}", {-6001, -3000, 0, 3000}, 8, 1},
      {"Up and Down", kReset, 8, "{Up}{Up}{Down}", {-3000, -1000, 3000, 5000}, 8, 0},
      {"Down past -6000 beeps", {-3000, -7000, 3000, -1000}, 8, "{Down}", {-3000, -7000, 3000, -1000}, 8, 1},
      {"Up past 6000 beeps", {-3000, 1000, 3000, 7000}, 8, "{Up}", {-3000, 1000, 3000, 7000}, 8, 1},
      {"a third rounded, halves to even", {0, 0, 4.5, 7.5}, 8, "{PgUp}", {2, 2, 6.5, 9.5}, 8, 0},
      // The diagonals move both ways or refuse the whole move.
      {"Home", kReset, 8, "{Home}", {-5000, -1000, 1000, 5000}, 8, 0},
      {"PgDn", kReset, 8, "{PgDn}", {-1000, -5000, 5000, 1000}, 8, 0},
      {"Home across the left limit", {-7000, -3000, -1000, 3000}, 8, "{Home}", {-7000, -3000, -1000, 3000}, 8, 1},
      {"Home across the top limit", {-3000, 1000, 3000, 7000}, 8, "{Home}", {-3000, 1000, 3000, 7000}, 8, 1},
      {"PgUp across the right limit", {1000, -3000, 7000, 3000}, 8, "{PgUp}", {1000, -3000, 7000, 3000}, 8, 1},
      {"PgUp across the top limit", {-3000, 1000, 3000, 7000}, 8, "{PgUp}", {-3000, 1000, 3000, 7000}, 8, 1},
      {"End across the bottom limit", {-3000, -7000, 3000, -1000}, 8, "{End}", {-3000, -7000, 3000, -1000}, 8, 1},
      {"PgDn across the right limit", {1000, -3000, 7000, 3000}, 8, "{PgDn}", {1000, -3000, 7000, 3000}, 8, 1},
      // R always gives the normal window and level; the next zoom counts from there.
      {"R after panning and zooming", kReset, 8, "++{Right}{Up}R", kReset, 8, 0},
      {"r as R", {100, 200, 300, 400}, 3, "r", kReset, 8, 0},
      {"+ after R", kReset, 8, "+++R+", {-2625, -2625, 2625, 2625}, 7, 0},
      // Zooming out after panning keeps the panned centre, beyond the pan limits too.
      {"- keeps a panned centre", kReset, 6, "{Right}{Right}-", {625, -3375, 7375, 3375}, 7, 0},
      // Letters the mode does not use, other keys.
      {"z, p and the rest ignored", kReset, 8, "zpZPx{F10}{Ins}{Enter}", kReset, 8, 0},
      // A window from a drawing file that a zoom would squeeze to nothing or turn over.
      {"a narrow window from a file", {-100, -3000, 100, 3000}, 8, "+", {-100, -3000, 100, 3000}, 8, 1},
      {"a window a zoom would turn over", {100, -3000, -100, 3000}, 7, "-", {100, -3000, -100, 3000}, 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder traces;
    const auto trace = (traces.Path() / "trace").string();
    DrawingHarness pc(1, std::string(c.keys) + "{Esc}", trace);
    Program& p = pc.program();
    SetWindow(p, c.start);
    p.view.zoomLevel = int16_t(c.level);
    PanZoom(p, PanZoomCaller::NoPanel);
    EXPECT_EQ(WindowOf(p), c.window);
    EXPECT_EQ(p.view.zoomLevel, c.levelAfter);
    EXPECT_EQ(Tones(testing::ReadFile(trace)), c.tones);
    const Window copy{p.view.windowCopy(1), p.view.windowCopy(2), p.view.windowCopy(3), p.view.windowCopy(4)};
    EXPECT_EQ(copy, c.window) << "the drawing screen's copy follows";
    EXPECT_EQ(pc.Row(1), std::string(80, ' ')) << "Esc blanks the prompt line";
  }
}

// The panel in the command column, the level on it as the user counts.
TEST(PanZoom, TheKeyPanelShowsTheKeysAndTheLevel) {
  DrawingHarness pc(1, "{dump entry}++{dump closer}R{dump reset}{Esc}");
  PanZoom(pc.program(), PanZoomCaller::KeyPanel);
  EXPECT_EQ(pc.DumpAt("entry", 1, 1, 41), "Pan and Zoom control active. ESC to exit.");
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {3, "PAN-ZOOM   "},  {4, "R  Reset   "},  {6, "PAN KEYS:  "},  {7, "↑  Up      "},  {10, "→  Right   "},
      {11, "↑← Home    "}, {14, "↓→ PgDn    "}, {16, "ZOOM KEYS: "}, {17, "+  In      "}, {19, "1  Normal  "},
      {20, "2-8 Jump to"}, {21, "    level  "}, {23, "ZmLevel: 1 "},
  };
  for (const auto& r : rows) EXPECT_EQ(pc.DumpAt("entry", r.row, 70, 11), r.text) << "row " << r.row;
  EXPECT_EQ(pc.DumpAt("closer", 23, 70, 11), "ZmLevel: 3 ");
  EXPECT_EQ(pc.DumpAt("reset", 23, 70, 11), "ZmLevel: 1 ");
}

// The cross comes back where the cursor lies inside the new window, and is
// left out, noted as not visible, where it does not.
TEST(PanZoom, TheCrossIsLeftOutWhereTheNewWindowDoesNotShowTheCursor) {
  const struct {
    const char* keys;
    int visible;
  } cases[] = {{"+", 1}, {"5", 0}, {"5R", 1}, {"{Right}{Right}", 1}, {"{Left}", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    DrawingHarness pc(1, std::string(c.keys) + "{Esc}");
    Program& p = pc.program();
    p.state(slot::turnAngle) = 0;
    p.state(slot::tipAngle) = 0;
    ComputeViewCoefficients(p);
    p.state(slot::axesShown) = 1;
    p.cursor.position = {2000, 0, 0};  // seen from the front: at screen x 2000
    ProjectCursor(p.cursor, p.view.table);
    PanZoom(p, PanZoomCaller::NoPanel);
    EXPECT_EQ(p.cursor.crossVisible, c.visible);
    EXPECT_EQ(p.state(slot::cursorDrawn), 1);
    EXPECT_EQ(pc.ColoursInDrawingArea().count(15), size_t(c.visible)) << "the cross's bars";
  }
}

}  // namespace
}  // namespace korvane
