#include "view/redraw.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "hosts/dumps/png_file.h"
#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using testing::DrawingHarness;

TEST(RedrawDrawing, ColoursEachLineByTheRuleOfTheDisplayMode) {
  struct Case {
    int displayMode;
    int lineColour;
    std::set<int> colours;
  } cases[] = {
      {1, 12, {0, 12}},               // colour modes: the line's own colour
      {3, 9, {0, 9}},   {1, 0, {0}},  // colour 0 is drawn in colour 0
      {20, 0, {0, 1}},                // black and white: every line in the ink, even colour 0
      {30, 7, {0, 1}},  {40, 9, {0, 1}},
  };
  for (const auto& c : cases) {
    DrawingHarness pc(c.displayMode, "");
    Program& p = pc.program();
    p.state(slot::axesShown) = 1;
    p.state(slot::lineColour) = int16_t(c.lineColour);
    AddLine(p.drawing, p.state, {-1000, -1000, 0}, {1000, 1000, 0}, {}, {});
    RebuildProjections(p.drawing, p.view.table);
    RedrawDrawing(p);
    EXPECT_EQ(pc.ColoursInDrawingArea(), c.colours) << "mode " << c.displayMode << " colour " << c.lineColour;
    EXPECT_EQ(p.drawing.lineAttrs(1, 1), c.lineColour) << "the line keeps its own colour";
  }
}

// Lines with ends far beyond every edge of the drawing area, some wholly
// beyond one edge: a pass over them all lights the pixels that the same
// lines drawn one at a time light, dashes and the later line's colour included.
TEST(DrawLines, ThePassLightsWhatEachLineAloneLights) {
  DrawingHarness pc(3, "");
  Program& p = pc.program();
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-12000, 12000);
  const auto point = [&] {
    return Point3{int16_t(coordinate(random)), int16_t(coordinate(random)), int16_t(coordinate(random))};
  };
  for (int i = 0; i < 600; ++i) {
    p.state(slot::lineColour) = int16_t(1 + i % 15);
    p.state(slot::lineStyle) = int16_t(i % 3 == 0 ? 0x0F0F : -1);
    AddLine(p.drawing, p.state, point(), point(), {}, {});
  }
  RebuildProjections(p.drawing, p.view.table);
  platform::Display& screen = p.Screen();
  const auto shown = [&] {
    const uint8_t* pixels = screen.VisiblePixels();
    return std::vector<uint8_t>(pixels, pixels + size_t(screen.Info().width) * size_t(screen.Info().height));
  };
  ClearDrawingArea(p);
  DrawLines(p);
  const std::vector<uint8_t> passed = shown();
  ClearDrawingArea(p);
  const LineColours colours(p.drawing, p.session.displayMode, p.view.inkColour);
  int beyondOneEdge = 0;
  for (int t = 1; t < p.drawing.nextLine; ++t) {
    DrawStoredLine(screen, p.drawing, colours, t);
    const auto a = screen.MapToPixel(p.drawing.screenPoints(p.drawing.lineEnds(t, 1), 1),
                                     p.drawing.screenPoints(p.drawing.lineEnds(t, 1), 2));
    const auto b = screen.MapToPixel(p.drawing.screenPoints(p.drawing.lineEnds(t, 2), 1),
                                     p.drawing.screenPoints(p.drawing.lineEnds(t, 2), 2));
    beyondOneEdge += (a[0] < 0 && b[0] < 0) || (a[1] < 0 && b[1] < 0);
  }
  EXPECT_GT(beyondOneEdge, 50) << "the drawing must have lines that show nothing";
  EXPECT_TRUE(passed == shown()) << "the pass and the lines one at a time differ";
}

TEST(RedrawDrawing, WithoutLinesShowsTheBackgroundAndTheAxesWhenShown) {
  for (int axes : {1, 2}) {
    DrawingHarness pc(1, "");
    Program& p = pc.program();
    p.state(slot::axesShown) = int16_t(axes);
    p.state(slot::backgroundColour) = 1;
    RedrawDrawing(p);
    EXPECT_EQ(pc.ColoursInDrawingArea(), axes == 2 ? (std::set<int>{1, 15}) : (std::set<int>{1})) << axes;
    EXPECT_EQ(p.state(slot::cursorDrawn), 0);
  }
}

// In two colours any background but 0 is the ink itself: whatever COLR-BACK
// stored, every repaint clears the area to 0 and the lines stay in sight.
TEST(RedrawDrawing, BlackAndWhiteClearsToZeroWhateverBackgroundIsStored) {
  for (int mode : {20, 30, 40}) {
    for (int background = 0; background <= 15; ++background) {
      for (bool full : {false, true}) {
        DrawingHarness pc(mode, "");
        Program& p = pc.program();
        p.state(slot::axesShown) = 1;
        AddLine(p.drawing, p.state, {-1000, -1000, 0}, {1000, 1000, 0}, {}, {});
        p.state(slot::backgroundColour) = int16_t(background);
        RebuildProjections(p.drawing, p.view.table);
        if (full)
          FullRefresh(p);
        else
          RedrawDrawing(p);
        EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{0, 1}))
            << "mode " << mode << " background " << background << (full ? " full refresh" : " repaint");
        EXPECT_EQ(p.state(slot::backgroundColour), background) << "the choice stays stored";
      }
    }
  }
}

// The full refresh brings the cursor back only where the image menu shows it:
// on the active drawing screen of a drawing that is not full.
TEST(FullRefresh, PutsTheCursorBackOnlyWhileActiveAndNotFull) {
  const struct {
    int screenActive, lines;
    bool cross;
  } cases[] = {{2, 1, true}, {2, 2999, true}, {1, 1, false}, {2, 3000, false}};
  for (const auto& c : cases) {
    DrawingHarness pc(1, "");
    Program& p = pc.program();
    for (int i = 0; i < c.lines; ++i) AddLine(p.drawing, p.state, {-1000, 0, 0}, {1000, 0, 0}, {}, {});
    p.state(slot::screenActive) = int16_t(c.screenActive);
    p.cursor.position = {2000, 1500, 0};
    p.cursor.screenPosition = {};
    FullRefresh(p);
    const Point3 projected = Project(p.view.table, 2000, 1500, 0);
    EXPECT_EQ(p.state(slot::cursorDrawn), c.cross ? 1 : 0) << c.screenActive << " " << c.lines;
    EXPECT_EQ(p.cursor.screenPosition, c.cross ? projected : Point3{}) << c.screenActive << " " << c.lines;
  }
}

TEST(SetPresetView, F2RightAfterOpeningGivesBackTheViewpointTheDrawingWasSavedWith) {
  DrawingHarness pc(1, "");
  Program& p = pc.program();
  ASSERT_EQ(p.state(slot::turnAngle), 30);  // the default template's
  ASSERT_EQ(p.state(slot::tipAngle), 20);
  const ViewTable opened = p.view.table;
  const struct {
    PresetView preset;
    int turn, tip;
  } presets[] = {{PresetView::LeftSide, 270, 0},
                 {PresetView::RightSide, 90, 0},
                 {PresetView::Top, 0, 90},
                 {PresetView::Front, 0, 0},
                 {PresetView::Saved, 30, 20}};
  for (const auto& preset : presets) {
    SetPresetView(p, preset.preset);
    EXPECT_EQ(p.state(slot::turnAngle), preset.turn) << int(preset.preset);
    EXPECT_EQ(p.state(slot::tipAngle), preset.tip) << int(preset.preset);
    EXPECT_EQ(p.state(slot::savedTurnAngle), 30);
  }
  EXPECT_TRUE(opened == p.view.table);
}

// DP B/W: every line dark on a light ground over the whole screen until a
// key. The ground is attribute 15 lent grey (colour number 7 in EGA, red,
// green and blue 40 in VGA) or the ink in black and white. The drawing's
// palette shows attribute 7 blue, so that no other attribute passes for the grey.
TEST(BlackOnWhiteDisplay, DarkLinesOnALightGroundOverTheWholeScreen) {
  for (const int mode : {1, 3, 20, 40}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    DrawingHarness pc(mode, "{dump shown}x");
    Program& p = pc.program();
    platform::Display& screen = pc.screen();
    p.view.paletteMap(7) = 1;
    ApplyDrawingPalette(p.Screen(), p.session.displayMode, p.view);
    for (int i = 0; i < 3; ++i) {
      p.state(slot::lineColour) = int16_t(10 + i);
      AddLine(p.drawing, p.state, {int16_t(-1000 + 500 * i), -1000, 0}, {1000, 1000, 0}, {}, {});
    }
    RebuildProjections(p.drawing, p.view.table);
    RedrawDrawing(p);
    const uint32_t drawingFifteen = screen.PaletteRgb(15);

    BlackOnWhiteDisplay(p);
    EXPECT_EQ(screen.PaletteRgb(15), drawingFifteen) << "attribute 15 given back";
    if (mode == 1) screen.SetPaletteColourNumber(15, 7);
    if (mode == 3) screen.SetPaletteValue(15, 40 * 65536 + 40 * 256 + 40);
    const uint32_t ground = screen.PaletteRgb(BlackAndWhiteScreen(mode) ? 1 : 15);
    const platform::RgbPicture shown = platform::ReadPng((pc.folder() / "shown.png").string());
    EXPECT_EQ(std::set<uint32_t>(shown.pixels.begin(), shown.pixels.end()),
              (std::set<uint32_t>{ground, screen.PaletteRgb(0)}));
  }
}

}  // namespace
}  // namespace korvane
