#include "view/plan_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hosts/dumps/png_file.h"
#include "support/drawing_harness.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

using testing::DrawingHarness;

TEST(PlanQuarterBox, TheQuartersOfEachScreenHeight) {
  using Q = PlanQuarter;
  const struct {
    int height;
    Q quarter;
    std::array<int, 4> box;
  } cases[] = {
      {350, Q::Above, {0, 0, 320, 174}},    {350, Q::Front, {0, 176, 320, 349}},
      {350, Q::Side, {321, 176, 639, 349}}, {350, Q::Current, {321, 0, 639, 174}},
      {200, Q::Above, {0, 0, 320, 99}},     {200, Q::Front, {0, 101, 320, 199}},
      {200, Q::Side, {321, 101, 639, 199}}, {200, Q::Current, {321, 0, 639, 99}},
      {480, Q::Above, {0, 0, 320, 239}},    {480, Q::Front, {0, 241, 320, 479}},
      {480, Q::Side, {321, 241, 639, 479}}, {480, Q::Current, {321, 0, 639, 239}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlanQuarterBox(c.quarter, 640, c.height), c.box) << c.height << " quarter " << int(c.quarter);
}

// The corners (left, top, right, bottom) of what colour `rgb` covers inside a box of a dumped picture.
std::array<int, 4> Bounds(const platform::RgbPicture& picture, const std::array<int, 4>& box, uint32_t rgb) {
  int left = box[2] + 1, right = box[0] - 1, top = box[3] + 1, bottom = box[1] - 1;
  for (int y = box[1]; y <= box[3]; ++y)
    for (int x = box[0]; x <= box[2]; ++x) {
      if (picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] != rgb) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  return {left, top, right, bottom};
}

// The extent in pixels (width, height) of what colour `rgb` covers inside a box of a dumped picture.
std::array<int, 2> Extent(const platform::RgbPicture& picture, const std::array<int, 4>& box, uint32_t rgb) {
  const auto b = Bounds(picture, box, rgb);
  return {b[2] - b[0] + 1, b[3] - b[1] + 1};
}

// One line along an axis, seen in each quarter: a point, or a line across or
// up, at the fixed scale of -3400..3400 across a quarter whatever the zoom.
TEST(PlanView, ALineAlongAnAxisInEachQuarter) {
  const struct {
    const char* name;
    Point3 from, to;
    std::array<int, 2> above, front, side;
  } cases[] = {
      // 2000 units are 95 of a quarter's 321 columns, 64 or 65 of its 175 rows (y times the aspect 0.8).
      {"along y, the height", {0, -1000, 0}, {0, 1000, 0}, {1, 1}, {1, 64}, {1, 64}},
      {"along z, the depth", {0, 0, -1000}, {0, 0, 1000}, {1, 65}, {1, 1}, {95, 1}},
      {"along x, across the whole space", {-3000, 0, 0}, {3000, 0, 0}, {283, 1}, {283, 1}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingHarness pc(1, "{dump plan}x");
    Program& p = pc.program();
    p.state(slot::lineColour) = 12;
    AddLine(p.drawing, p.state, c.from, c.to, {}, {});
    p.drawing.hasImage = 1;
    for (int i = 0; i < 4; ++i) p.view.table(view::windowX1 + i) = i < 2 ? -375.0f : 375.0f;  // zoomed right in
    PlanView(p);
    const platform::RgbPicture picture = platform::ReadPng((pc.folder() / "plan.png").string());
    const uint32_t line = pc.screen().PaletteRgb(12);
    EXPECT_EQ(Extent(picture, PlanQuarterBox(PlanQuarter::Above, 640, 350), line), c.above) << "from above";
    EXPECT_EQ(Extent(picture, PlanQuarterBox(PlanQuarter::Front, 640, 350), line), c.front) << "from the front";
    EXPECT_EQ(Extent(picture, PlanQuarterBox(PlanQuarter::Side, 640, 350), line), c.side) << "from the side";
  }
}

// The side view is turned 90 degrees, so depth runs leftwards (screen x is
// -z): a line from the origin towards the viewer lies in the left half of the
// side quarter, never the right; from above it runs down from the centre.
TEST(PlanView, DepthTowardsTheViewerRunsLeftFromTheSideAndDownFromAbove) {
  DrawingHarness pc(1, "{dump plan}x");
  Program& p = pc.program();
  p.state(slot::lineColour) = 12;
  p.state(slot::axesShown) = 1;
  AddLine(p.drawing, p.state, {0, 0, 0}, {0, 0, 1000}, {}, {});
  p.drawing.hasImage = 1;
  PlanView(p);
  const platform::RgbPicture picture = platform::ReadPng((pc.folder() / "plan.png").string());
  const uint32_t line = pc.screen().PaletteRgb(12);

  const auto side = PlanQuarterBox(PlanQuarter::Side, 640, 350);
  const int sideCentre = side[0] + (side[2] - side[0]) / 2;
  const auto seen = Bounds(picture, side, line);
  EXPECT_LE(seen[2], sideCentre + 1) << "nothing right of the centre";
  EXPECT_LE(seen[0], sideCentre - 45) << "reaches 1000 units (47 columns) to the left";
  EXPECT_EQ(seen[3] - seen[1], 0) << "level";

  const auto above = PlanQuarterBox(PlanQuarter::Above, 640, 350);
  const int aboveMiddle = above[1] + (above[3] - above[1]) / 2;
  const auto fromAbove = Bounds(picture, above, line);
  EXPECT_GE(fromAbove[1], aboveMiddle - 1) << "nothing above the centre";
  EXPECT_GE(fromAbove[3], aboveMiddle + 25) << "reaches 1000 units (32 rows) down";
}

// After the key the drawing screen is back: on EGA exactly as it was, from
// the saved page; elsewhere rebuilt. The viewpoint and the projected points
// are the current view's again.
TEST(PlanView, TheDrawingScreenComesBackWithTheViewpoint) {
  for (const int mode : {1, 3, 20}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    DrawingHarness pc(mode, "x");
    Program& p = pc.program();
    AddLine(p.drawing, p.state, {-1000, 0, 500}, {1000, 2000, -500}, {}, {});
    AddLine(p.drawing, p.state, {0, 0, 0}, {0, 0, 3000}, {}, {});
    p.drawing.hasImage = 1;
    FullRefresh(p);
    const platform::Display& screen = pc.screen();
    const size_t size = size_t(screen.Info().width) * size_t(screen.Info().height);
    const std::vector<uint8_t> before(screen.VisiblePixels(), screen.VisiblePixels() + size);
    const auto projected = p.drawing.screenPoints;
    const ViewTable view = p.view.table;
    PlanView(p);
    EXPECT_EQ(p.state(slot::turnAngle), 30);
    EXPECT_EQ(p.state(slot::tipAngle), 20);
    EXPECT_TRUE(p.view.table == view) << "the coefficients";
    EXPECT_TRUE(p.drawing.screenPoints == projected);
    const std::vector<uint8_t> after(screen.VisiblePixels(), screen.VisiblePixels() + size);
    EXPECT_EQ(after == before, mode == 1) << "exactly as before only from the saved page";
    EXPECT_EQ(pc.ColoursInDrawingArea().count(p.view.inkColour), 1u) << "the lines drawn again";
  }
}

}  // namespace
}  // namespace korvane
