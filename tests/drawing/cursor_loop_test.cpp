#include "drawing/cursor_loop.h"

#include <gtest/gtest.h>

#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

using testing::DrawingHarness;
using testing::Window;
using testing::WindowOf;
namespace scan = platform::scan;

TEST(CursorStep, EachPlaneMovesAlongItsAxesWithTheSenseOfTheView) {
  struct Case {
    int plane, scan, turn;
    CursorStep step;
  } cases[] = {
      // Left-Right: z across (Left adds while the turn is 0..180), y up.
      {1, scan::Left, 30, {0, 0, 10}},
      {1, scan::Left, 200, {0, 0, -10}},
      {1, scan::Right, 30, {0, 0, -10}},
      {1, scan::Left, 180, {0, 0, 10}},
      {1, scan::Left, 181, {0, 0, -10}},  // the edge of the sense
      {1, scan::Up, 30, {0, 10, 0}},
      {1, scan::Down, 300, {0, -10, 0}},
      // Front-Back: x across (Left subtracts while the turn is 270..360 or 0..90), y up.
      {2, scan::Left, 90, {-10, 0, 0}},
      {2, scan::Left, 91, {10, 0, 0}},
      {2, scan::Right, 270, {10, 0, 0}},
      {2, scan::Left, 269, {10, 0, 0}},
      {2, scan::Up, 180, {0, 10, 0}},
      // Top-Bottom: x across, z up (Up subtracts in the front sense).
      {3, scan::Up, 0, {0, 0, -10}},
      {3, scan::Up, 180, {0, 0, 10}},
      {3, scan::Left, 0, {-10, 0, 0}},
      // The diagonal keys combine both axes.
      {2, scan::Home, 0, {-10, 10, 0}},
      {2, scan::PgUp, 0, {10, 10, 0}},
      {2, scan::End, 0, {-10, -10, 0}},
      {2, scan::PgDn, 0, {10, -10, 0}},
      {3, scan::Home, 0, {-10, 0, -10}},
      {1, scan::PgDn, 0, {0, -10, -10}},
      // Anything else moves nothing.
      {2, scan::F1, 0, {0, 0, 0}},
      {4, scan::Up, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const CursorStep s = StepFor(c.scan, KeyPlane(c.plane), c.turn, 10);
    EXPECT_EQ(std::tie(s.dx, s.dy, s.dz), std::tie(c.step.dx, c.step.dy, c.step.dz))
        << "plane " << c.plane << " scan " << c.scan << " turn " << c.turn;
  }
}

int Tones(const std::string& trace) { return int(std::count(trace.begin(), trace.end(), '\n')); }

TEST(RunCursor, AStepPastTheSpaceBeepsMovesNothingAndTheNextKeyCounts) {
  testing::TempFolder traces;
  const auto trace = (traces.Path() / "trace").string();
  DrawingHarness pc(1, "{Right}{dump refused}{Left}{dump after}{Esc}", trace);
  Program& p = pc.program();
  p.state(slot::keyPlane) = 2;
  p.state(slot::unitStep) = 10;
  p.cursor.position = {7000, 0, 0};
  ProjectCursor(p.cursor, p.view.table);
  p.state(slot::cursorMode) = 1;
  RunCursor(p);
  EXPECT_EQ(p.cursor.position, (Point3{6990, 0, 0}));
  EXPECT_EQ(Tones(testing::ReadFile(trace)), 1);
  EXPECT_EQ(testing::ReadFile(pc.folder() / "refused.txt").substr(0, 41), "Increment would exceed 3D-Space boundary.");
  EXPECT_EQ(testing::ReadFile(pc.folder() / "after.txt").substr(0, 37), "Move graphics cursor to new position.");
}

// A step that would take a coordinate past the 3D-Space moves none of them;
// a drawing file may put the cursor outside the space, and only the
// coordinates a key changes are held to it.
TEST(RunCursor, TheBoundaryTestLooksOnlyAtTheCoordinatesTheKeyChanges) {
  const struct {
    Point3 start;
    int plane;
    const char* key;
    Point3 after;
    int tones;
  } cases[] = {
      {{7500, 0, 0}, 1, "{Up}", {7500, 100, 0}, 0},       // y changes, x is left as it is
      {{7500, 0, 0}, 1, "{PgUp}", {7500, 100, -100}, 0},  // y and z
      {{7500, 0, 0}, 2, "{Left}", {7500, 0, 0}, 1},       // x itself: 7400 is still outside
      {{0, -9000, 0}, 3, "{Right}", {100, -9000, 0}, 0},
      {{0, -9000, 0}, 3, "{Home}", {-100, -9000, -100}, 0},  // x and z in the top-bottom plane
      {{0, -9000, 0}, 2, "{Home}", {0, -9000, 0}, 1},        // y is one of the two
      {{6950, 0, 7000}, 2, "{PgUp}", {6950, 0, 7000}, 1},    // the diagonal takes x to 7050
      {{0, 6950, 0}, 2, "{PgUp}", {0, 6950, 0}, 1},          // its second coordinate passes: neither moves
  };
  for (const auto& c : cases) {
    testing::TempFolder traces;
    const auto trace = (traces.Path() / "trace").string();
    DrawingHarness pc(1, std::string(c.key) + "{Esc}{Esc}", trace);
    Program& p = pc.program();
    p.state(slot::keyPlane) = int16_t(c.plane);
    p.state(slot::turnAngle) = 0;
    p.cursor.position = c.start;
    ProjectCursor(p.cursor, p.view.table);
    p.state(slot::cursorMode) = 1;
    RunCursor(p);
    EXPECT_EQ(p.cursor.position, c.after) << c.key << " in plane " << c.plane;
    EXPECT_EQ(Tones(testing::ReadFile(trace)), c.tones) << c.key << " in plane " << c.plane;
  }
}

TEST(RunCursor, DrawsAConnectedPolylineAndEscDropsTheUnfinishedSegment) {
  DrawingHarness pc(1, "{Up}{Enter}{Right}{Enter}{Enter}{Up}{Up}{Esc}");
  Program& p = pc.program();
  p.state(slot::keyPlane) = 2;
  p.state(slot::cursorMode) = 2;
  RunCursor(p);
  const DrawingDatabase& d = p.drawing;
  ASSERT_EQ(d.nextLine, 4);  // the second Enter without a move stored a line of no length
  ASSERT_EQ(d.nextPoint, 7);
  auto point = [&d](int n) { return Point3{d.points(n, 1), d.points(n, 2), d.points(n, 3)}; };
  EXPECT_EQ(point(1), (Point3{0, 0, 0}));
  EXPECT_EQ(point(2), (Point3{0, 100, 0}));
  EXPECT_EQ(point(3), (Point3{0, 100, 0}));
  EXPECT_EQ(point(4), (Point3{100, 100, 0}));
  EXPECT_EQ(point(5), point(6));
  EXPECT_EQ(d.lineAttrs(1, 1), 15);
  EXPECT_EQ(d.lineAttrs(1, 2), -1);
  // Esc took the cursor back to the last Enter point.
  EXPECT_EQ(p.cursor.position, (Point3{100, 100, 0}));
  EXPECT_EQ(p.cursor.anchor, p.cursor.position);
  EXPECT_EQ(pc.At(21, 75, 3), " 4 ");
}

TEST(RunCursor, MoveModeIgnoresEnterAndEscKeepsTheCursorWhereItIs) {
  DrawingHarness pc(20, "{Down}{Enter}{Left}{Esc}");
  Program& p = pc.program();
  p.state(slot::keyPlane) = 3;
  p.state(slot::cursorMode) = 1;
  RunCursor(p);
  EXPECT_EQ(p.drawing.nextLine, 1);
  EXPECT_EQ(p.cursor.position, (Point3{-100, 0, 100}));
  EXPECT_EQ(p.cursor.anchor, p.cursor.position);
}

TEST(RunCursor, TheThreeThousandthLineFillsTheDrawing) {
  DrawingHarness pc(1, "{Up}{Enter}{Esc}{Up}{Esc}");
  Program& p = pc.program();
  for (int i = 1; i < 3000; ++i) AddLine(p.drawing, p.state, {}, {1, 1, 1}, {}, {});
  ASSERT_EQ(p.state(slot::memoryFull), 0);
  p.state(slot::keyPlane) = 2;
  p.state(slot::cursorMode) = 2;
  RunCursor(p);  // the 3000th line, then the message and a key (Esc)
  EXPECT_EQ(p.drawing.nextLine, 3001);
  EXPECT_EQ(p.state(slot::memoryFull), 1);
  // The stored segment ends at the cursor, which is the anchor the drawing file keeps.
  EXPECT_EQ(p.cursor.anchor, (Point3{0, 100, 0}));
  EXPECT_EQ(p.cursor.anchorScreen, p.cursor.screenPosition);
  RunCursor(p);  // full at once: the message, and out after the key (Up)
  EXPECT_EQ(p.drawing.nextLine, 3001);
  EXPECT_EQ(pc.Row(1), std::string(80, ' '));  // the key blanked the message
  EXPECT_EQ(p.cursor.position, (Point3{0, 100, 0}));
}

// A view key repaints the drawing area; the cursor then puts back its cross
// and, drawing, its rubber band, projected anew after a preset view.
TEST(RunCursor, AViewKeyPutsTheRubberBandAndTheCrossBack) {
  for (const int mode : {1, 2}) {
    for (const char* key : {"{F4}", "{F8}", "{F10}", "{F5}"}) {
      SCOPED_TRACE(std::string(key) + (mode == 2 ? " drawing" : " moving"));
      DrawingHarness pc(1, std::string("{Up}{Up}") + key);  // the keys run out with the cursor still out
      Program& p = pc.program();
      p.state(slot::keyPlane) = 2;
      p.state(slot::lineColour) = 12;
      p.state(slot::cursorMode) = int16_t(mode);
      p.cursor.position = {500, 0, 300};
      ProjectCursor(p.cursor, p.view.table);
      try {
        RunCursor(p);
      } catch (const platform::ProgramEnd&) {
      }
      EXPECT_EQ(p.cursor.position, (Point3{500, 200, 300}));
      EXPECT_EQ(p.cursor.screenPosition, Project(p.view.table, 500, 200, 300));
      EXPECT_EQ(p.cursor.anchorScreen, Project(p.view.table, 500, 0, 300));
      EXPECT_EQ(p.state(slot::cursorDrawn), 1);
      EXPECT_EQ(pc.ColoursInDrawingArea().count(12), mode == 2 ? 1u : 0u) << "the rubber band";
    }
  }
}

TEST(RunCursor, DPlaneKeyCyclesThePlanesAndNamesThem) {
  DrawingHarness pc(3, "d{dump two}D{dump three}d{Esc}");
  Program& p = pc.program();
  p.state(slot::cursorMode) = 1;
  RunCursor(p);
  EXPECT_EQ(p.state(slot::keyPlane), 1);
  EXPECT_NE(testing::ReadFile(pc.folder() / "two.txt").find("Front-Back"), std::string::npos);
  EXPECT_NE(testing::ReadFile(pc.folder() / "three.txt").find("Top-Bottom"), std::string::npos);
}

// Z while the cursor draws: the window changes, the rubber band and the cross
// come back, the prompt is shown again and the line goes on from its anchor.
TEST(PanZoom, WhileTheCursorDrawsTheRubberBandStays) {
  const struct { int mode, rubber; } cases[] = {{1, 12}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    DrawingHarness pc(c.mode, "{Right}{Right}{Right}z++{Esc}");
    Program& p = pc.program();
    p.state(slot::keyPlane) = 2;
    p.state(slot::turnAngle) = 0;
    p.state(slot::tipAngle) = 0;
    p.state(slot::lineColour) = 12;
    p.state(slot::axesShown) = 1;
    ComputeViewCoefficients(p);
    ProjectCursor(p.cursor, p.view.table);
    p.state(slot::cursorMode) = 2;
    EXPECT_THROW(RunCursor(p), platform::ProgramEnd);  // the keys run out with the cursor still drawing
    EXPECT_EQ(WindowOf(p), (Window{-2250, -2250, 2250, 2250}));
    EXPECT_EQ(pc.Row(1).substr(0, 33), "Draw line to desired coordinates.");
    EXPECT_EQ(p.cursor.crossVisible, 1);
    platform::Display& screen = pc.screen();
    SetDrawingWindow(p.Screen(), p.state, p.view, WindowSource::ViewTable);
    EXPECT_EQ(screen.PixelAt(150, 0), c.rubber) << "the rubber band from the anchor to the cursor";
  }
  DrawingHarness pc(1, "{Right}{Right}{Right}P+{Esc}{Enter}{Esc}");
  Program& p = pc.program();
  p.state(slot::keyPlane) = 2;
  p.state(slot::cursorMode) = 2;
  RunCursor(p);
  ASSERT_EQ(p.drawing.nextLine, 2);
  const DrawingDatabase& d = p.drawing;
  EXPECT_EQ((Point3{d.points(1, 1), d.points(1, 2), d.points(1, 3)}), (Point3{0, 0, 0}));
  EXPECT_EQ((Point3{d.points(2, 1), d.points(2, 2), d.points(2, 3)}), (Point3{300, 0, 0}));
}

}  // namespace
}  // namespace korvane
