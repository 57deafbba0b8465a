// Whole drawing screens against reviewed pictures, pixel by pixel, where
// pixels matter: the layout of each mode, the lines, the rubber band and the
// cross.
#include <gtest/gtest.h>

#include "drawing/image_menu.h"
#include "support/drawing_harness.h"
#include "support/golden_picture.h"

namespace korvane {
namespace {

using testing::ExpectScreenLike;

// LINES: up, Enter, right, Enter, and a rubber band out towards a diagonal.
constexpr const char* kPolyline = "{Down}{Down}{Down}{Enter}{Up}{Up}{Enter}{Right}{Right}{Enter}{PgDn}";

class GoldenScreen : public ::testing::TestWithParam<int> {};

TEST_P(GoldenScreen, DrawingWithRubberBand) {
  const int mode = GetParam();
  testing::DrawingHarness pc(mode, kPolyline);
  pc.program().state(slot::keyPlane) = 2;
  pc.program().state(slot::unitStep) = 500;
  pc.Run();
  ExpectScreenLike(pc.screen(), "drawing_mode" + std::to_string(mode));
}

INSTANTIATE_TEST_SUITE_P(EachMode, GoldenScreen, ::testing::Values(1, 3, 20));

}  // namespace
}  // namespace korvane
