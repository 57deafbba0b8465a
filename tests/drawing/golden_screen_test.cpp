// Whole drawing screens against reviewed pictures, pixel by pixel, where
// pixels matter: the layout of each mode, the lines, the rubber band and the
// cross. A missing picture is written as NAME.candidate.png for review; a
// picture that differs is written beside it as NAME.actual.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawing/image_menu.h"
#include "hosts/dumps/png_file.h"
#include "support/drawing_harness.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

void ExpectScreenLike(const platform::Display& screen, const std::string& name) {
  platform::RgbPicture actual;
  screen.Render(actual.pixels, actual.width, actual.height);
  const fs::path golden = fs::path(KORVANE_TEST_DATA) / "golden" / (name + ".png");
  if (!fs::exists(golden)) {
    platform::WritePng((golden.parent_path() / (name + ".candidate.png")).string(), actual);
    FAIL() << "no reviewed picture " << golden << "; wrote a candidate beside it";
  }
  const platform::RgbPicture expected = platform::ReadPng(golden.string());
  const fs::path differs = golden.parent_path() / (name + ".actual.png");
  if (expected.width != actual.width || expected.height != actual.height || expected.pixels != actual.pixels) {
    platform::WritePng(differs.string(), actual);
    int count = 0;
    for (size_t i = 0; i < std::min(expected.pixels.size(), actual.pixels.size()); ++i)
      count += expected.pixels[i] != actual.pixels[i];
    FAIL() << name << ": " << count << " pixels differ; the screen is in " << differs;
  }
  fs::remove(differs);
}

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
