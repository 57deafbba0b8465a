// The build's picture of each sample, made with the export: the VGA drawing
// area, showing the background and every colour the sample's lines use.
#include <gtest/gtest.h>

#include <set>

#include "hosts/dumps/png_file.h"
#include "program_state/display_system.h"
#include "tools/sample_drawings.h"

namespace korvane::samples {
namespace {

TEST(SamplePictures, ShowEachSampleInItsColoursOnTheVgaDrawingArea) {
  const int* box = DisplaySystemOf(display_mode::kVga).layout.drawBox;
  for (const SampleDrawing& s : SampleDrawings()) {
    const std::string name = s.fileName.substr(0, s.fileName.find('.'));
    SCOPED_TRACE(name);
    const platform::RgbPicture picture = platform::ReadPng(std::string(KORVANE_SAMPLE_PICTURES) + "/" + name + ".png");
    EXPECT_EQ(picture.width, box[2] - box[0] + 1);
    EXPECT_EQ(picture.height, box[3] - box[1] + 1);
    // The colour numbers the lines' attributes stand for, and the background's black.
    std::set<std::int16_t> colourNumbers{0};
    for (const LineRecord& line : s.record.body->lines)
      colourNumbers.insert(s.record.header.paletteMap.at(std::size_t(line.attrs[0] - 1)));
    const std::set<std::uint32_t> shown(picture.pixels.begin(), picture.pixels.end());
    EXPECT_EQ(shown.size(), colourNumbers.size());
  }
}

}  // namespace
}  // namespace korvane::samples
