#pragma once
// A whole screen against a reviewed picture in tests/golden, pixel by pixel,
// where pixels matter. A missing picture is written as NAME.candidate.png for
// review; a picture that differs is written beside it as NAME.actual.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "hosts/dumps/png_file.h"
#include "pc/display.h"

namespace korvane::testing {

inline void ExpectScreenLike(const platform::Display& screen, const std::string& name) {
  platform::RgbPicture actual;
  screen.Render(actual.pixels, actual.width, actual.height);
  const std::filesystem::path golden = std::filesystem::path(KORVANE_TEST_DATA) / "golden" / (name + ".png");
  if (!std::filesystem::exists(golden)) {
    platform::WritePng((golden.parent_path() / (name + ".candidate.png")).string(), actual);
    FAIL() << "no reviewed picture " << golden << "; wrote a candidate beside it";
  }
  const platform::RgbPicture expected = platform::ReadPng(golden.string());
  const std::filesystem::path differs = golden.parent_path() / (name + ".actual.png");
  if (expected.width != actual.width || expected.height != actual.height || expected.pixels != actual.pixels) {
    platform::WritePng(differs.string(), actual);
    int count = 0;
    for (size_t i = 0; i < std::min(expected.pixels.size(), actual.pixels.size()); ++i)
      count += expected.pixels[i] != actual.pixels[i];
    FAIL() << name << ": " << count << " pixels differ; the screen is in " << differs;
  }
  std::filesystem::remove(differs);
}

}  // namespace korvane::testing
