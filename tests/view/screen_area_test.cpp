/*
 * Checks that drawing in a borrowed rectangle of the EGA screen stays there, and that the viewport
 * and window afterwards are what they were before. ScopedViewport is tried by letting its scope
 * end before the old settings are compared, ClearBox by reading single pixels around the edge of
 * the box. Both tests also read the visible page, so they judge what reaches the screen and not
 * just the stored settings.
 */
#include "view/screen_area.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/harness.h"

namespace korvane {
namespace {

using Window = std::optional<std::array<double, 4>>;

// Lit pixels of the visible page outside `box`.
int LitOutside(const platform::Display& screen, const ScreenBox& box) {
  int lit = 0;
  for (int y = 0; y < screen.Info().height; ++y)
    for (int x = 0; x < screen.Info().width; ++x) {
      const bool inside = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      lit += !inside && screen.VisiblePixels()[y * screen.Info().width + x] != 0;
    }
  return lit;
}

// Whatever viewport and window were in force come back, and what is drawn
// meanwhile stays inside the borrowed box, in its window.
TEST(ScopedViewport, DrawsInsideItsBoxAndPutsTheViewportAndWindowBack) {
  const struct {
    std::array<int, 4> before;
    Window window;
  } cases[] = {
      {{0, 0, 639, 349}, std::nullopt},
      {{10, 20, 500, 300}, std::array<double, 4>{-3000, -2100, 3000, 2100}},
      {{100, 100, 101, 101}, std::array<double, 4>{0, 0, 1, 1}},
  };
  const ScreenBox box{200, 50, 260, 90};
  for (const auto& c : cases) {
    platform::Display screen(testing::Fonts());
    screen.SetMode(platform::ScreenMode::Ega);
    screen.SetViewport(c.before[0], c.before[1], c.before[2], c.before[3]);
    if (c.window) screen.SetWindow((*c.window)[0], (*c.window)[1], (*c.window)[2], (*c.window)[3]);
    {
      ScopedViewport borrowed(screen, box, 1);
      EXPECT_EQ(screen.Window(), std::nullopt) << "pixels until a window is set";
      borrowed.SetWindow(-1, -1, 1, 1);
      // The ends lie far beyond the window of -1 to 1, so only clipping keeps this line inside the
      // box.
      screen.Line(-5, -5, 5, 5, 15);
      // Window y runs upward, so the upper right corner is row 0, and its column is 260 - 200 =
      // 60, counted from the box's left edge.
      EXPECT_EQ(screen.MapToPixel(1, 1), (std::array<int64_t, 2>{60, 0})) << "the window spans the box";
    }
    EXPECT_EQ(LitOutside(screen, box), 0) << c.before[0];
    EXPECT_EQ(screen.Viewport(), c.before);
    EXPECT_EQ(screen.Window(), c.window);
  }
}

// A cleared box is filled and framed in colour 0 and leaves the state alone.
TEST(ClearBox, FillsTheBoxAndItsFrameOnly) {
  platform::Display screen(testing::Fonts());
  screen.SetMode(platform::ScreenMode::Ega);
  screen.SetViewport(0, 0, 639, 349, 15);
  screen.SetWindow(-10, -10, 10, 10);
  const ScreenBox box{300, 100, 310, 120};
  ClearBox(screen, box);
  const platform::Display& shown = screen;
  const auto at = [&shown](int x, int y) { return shown.VisiblePixels()[y * 640 + x]; };
  EXPECT_EQ(at(305, 110), 0);
  EXPECT_EQ(at(299, 99), 0) << "the frame one pixel outside";
  // The frame stands at x 299, so 298 is the first column that must keep the 15 SetViewport filled
  // in.
  EXPECT_EQ(at(298, 110), 15);
  EXPECT_EQ(screen.Viewport(), (std::array<int, 4>{0, 0, 639, 349}));
  EXPECT_EQ(screen.Window(), (std::array<double, 4>{-10, -10, 10, 10}));
}

}  // namespace
}  // namespace korvane
