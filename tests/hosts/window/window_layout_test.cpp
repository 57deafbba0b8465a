#include "hosts/window/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvane::platform {

// GoogleTest finds this through the namespace of PictureRect, so it stands outside the unnamed
// one.
void PrintTo(const PictureRect& r, std::ostream* out) {
  *out << r.width << " x " << r.height << " at " << r.x << "," << r.y;
}

namespace {

TEST(WindowLayout, ThePictureIsTheLargestWholeMultipleThatFitsCentred) {
  struct Case {
    int width, height;
    PictureRect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},         {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},  // one pixel short of twice: once, not blurred
      {800, 600, {80, 60, 640, 480}},       {1920, 1080, {320, 60, 1280, 960}},  // height decides
      {3840, 2160, {640, 120, 2560, 1920}}, {2000, 1500, {40, 30, 1920, 1440}},
      {641, 481, {0, 0, 640, 480}},  // odd margins lean to the top-left
      {643, 483, {1, 1, 640, 480}},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureRectFor(c.width, c.height), c.want) << c.width << " x " << c.height;
}

TEST(WindowLayout, BelowOneWholeMultipleThePictureKeepsFourToThree) {
  struct Case {
    int width, height;
    PictureRect want;
  } cases[] = {
      {320, 240, {0, 0, 320, 240}},    {400, 480, {0, 90, 400, 300}},   // narrow: the width decides
      {639, 480, {0, 0, 639, 479}},    {640, 300, {120, 0, 400, 300}},  // low: the height decides
      {1000, 479, {181, 0, 638, 479}}, {0, 0, {0, 0, 0, 0}},            // a window folded away
      {-5, 100, {0, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureRect got = PictureRectFor(c.width, c.height);
    EXPECT_EQ(got, c.want) << c.width << " x " << c.height;
    EXPECT_LE(got.x + got.width, std::max(c.width, 0));
    EXPECT_LE(got.y + got.height, std::max(c.height, 0));
  }
}

// Twice 480 is 960, and 1024 is the least height here that gets scale 2, so 64 rows are kept free.
// A desktop smaller than one picture still gets scale 1.
TEST(WindowLayout, TheStartingScaleLeavesRoomForTheFrame) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1920, 1050, 2}, {1920, 1024, 2}, {1920, 1023, 1},  // 2 x 480 and the title bar
      {3840, 2100, 4}, {1366, 738, 1},  {800, 600, 1},   {100, 100, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopScaleFor(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace korvane::platform

namespace korvane::platform {
namespace {

TEST(WindowLayout, AnAskedScaleIsKeptWithinTheScreen) {
  struct Case {
    int asked, width, height, scale;
  } cases[] = {
      {3, 1600, 1200, 2},                    // 1920 x 1440 would not fit: the largest that does
      {2, 1600, 1200, 2},                    // fits as asked
      {1, 1600, 1200, 1},                    // a smaller one than would fit is kept
      {9, 3840, 2100, 4}, {5, 800, 600, 1},  // never below 1, even on a screen smaller than the picture
      {0, 1600, 1200, 2},                    // none asked: the desktop's
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowScaleFor(c.asked, c.width, c.height), c.scale)
        << "--scale " << c.asked << " on " << c.width << " x " << c.height;
}

}  // namespace
}  // namespace korvane::platform
