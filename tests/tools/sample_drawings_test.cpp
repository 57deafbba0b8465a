#include "tools/sample_drawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <variant>

#include "pc/dos_files.h"
#include "program_state/display_system.h"
#include "view/projection.h"

namespace korvane::samples {
namespace {

const std::vector<SampleDrawing>& Samples() {
  static const std::vector<SampleDrawing> samples = SampleDrawings();
  return samples;
}

TEST(SampleDrawings, AreTheSixUnderDistinctDosNames) {
  std::set<std::string> names;
  for (const SampleDrawing& s : Samples()) {
    EXPECT_TRUE(platform::IsValidDosName(s.fileName)) << s.fileName;
    EXPECT_TRUE(s.fileName.ends_with(kDrawingExtension)) << s.fileName;
    names.insert(s.fileName);
  }
  EXPECT_EQ(names, (std::set<std::string>{"HOUSE.KVN", "BRIDGE.KVN", "GLOBE.KVN", "SPRING.KVN", "MOLECULE.KVN",
                                          "TERRAIN.KVN"}));
}

TEST(SampleDrawings, AreTheSameBytesOnEveryRun) {
  const std::vector<SampleDrawing> again = SampleDrawings();
  ASSERT_EQ(again.size(), Samples().size());
  for (std::size_t k = 0; k < again.size(); ++k)
    EXPECT_EQ(EncodeDrawing(again[k].record), EncodeDrawing(Samples()[k].record)) << again[k].fileName;
}

// Read back exactly as written, with nothing mended on the way.
TEST(SampleDrawings, DecodeToTheRecordTheyWereWrittenFrom) {
  for (const SampleDrawing& s : Samples()) {
    const Decoded<DrawingRecord> decoded = DecodeDrawing(EncodeDrawing(s.record), DrawingExtent::Whole);
    ASSERT_TRUE(std::holds_alternative<DrawingRecord>(decoded)) << s.fileName;
    EXPECT_EQ(std::get<DrawingRecord>(decoded), s.record) << s.fileName;
  }
}

// Opening a drawing corrects these settings when they are out of range;
// a sample's must need no correction, or a save would not give back its bytes.
TEST(SampleDrawings, HoldSettingsThatOpeningKeeps) {
  for (const SampleDrawing& s : Samples()) {
    const DrawingHeader& h = s.record.header;
    SCOPED_TRACE(s.fileName);
    EXPECT_EQ(s.record.tag, kDrawingTag);
    EXPECT_EQ(h.hasImage, 1);
    EXPECT_EQ(h.reserved, 0);
    EXPECT_TRUE(h.axesShown == 1 || h.axesShown == 2);
    EXPECT_TRUE(h.slot12 == 0 || h.slot12 == 1);
    for (const std::int16_t slot : {h.slot13, h.slot14}) EXPECT_TRUE(slot >= 100 && slot <= 20000);
    EXPECT_TRUE(h.zoomLevel >= 1 && h.zoomLevel <= 8);
    EXPECT_TRUE(h.slot45 >= 0 && h.slot45 <= 2000);
    EXPECT_TRUE(h.keptSetting >= -25 && h.keptSetting <= 250);
    EXPECT_NE(h.unitStep, 15);
    EXPECT_NE(h.groupNumber, 0);
    EXPECT_TRUE(h.turnAngle >= 0 && h.turnAngle <= 360 && h.tipAngle >= 0 && h.tipAngle <= 360);
    for (const std::int16_t colour : h.paletteMap) EXPECT_TRUE(colour >= 0 && colour <= 63);
  }
}

// Each line owns points 2k - 1 and 2k, as erasing a line relies on; every
// point lies in the 3D-Space; and the cursor can still draw.
TEST(SampleDrawings, AreDrawingsTheProgramCanEdit) {
  for (const SampleDrawing& s : Samples()) {
    SCOPED_TRACE(s.fileName);
    const DrawingBody& body = *s.record.body;
    ASSERT_FALSE(body.lines.empty());
    EXPECT_LT(int(body.lines.size()), kFullAt);
    EXPECT_EQ(s.record.lineCount, std::int16_t(body.lines.size()));
    ASSERT_EQ(body.points.size(), 2 * body.lines.size());
    for (std::size_t k = 0; k < body.lines.size(); ++k) {
      EXPECT_EQ(body.lines[k].ends[0], std::int16_t(2 * k + 1));
      EXPECT_EQ(body.lines[k].ends[1], std::int16_t(2 * k + 2));
    }
    for (const Point3& p : body.points) {
      for (const int c : {p.x, p.y, p.z}) EXPECT_LE(std::abs(c), kSpaceLimit);
    }
    EXPECT_TRUE(body.auxRows.empty());
  }
}

TEST(SampleDrawings, UseSeveralColoursAndADashPattern) {
  for (const SampleDrawing& s : Samples()) {
    SCOPED_TRACE(s.fileName);
    std::set<std::int16_t> colours, styles;
    for (const LineRecord& line : s.record.body->lines) {
      colours.insert(line.attrs[0]);
      styles.insert(line.attrs[1]);
      EXPECT_TRUE(line.attrs[0] >= 1 && line.attrs[0] <= 15);
      // The reserved attributes of a line the cursor draws.
      EXPECT_EQ(line.attrs[2], 1);
      EXPECT_EQ(line.attrs[3], 0);
      EXPECT_EQ(line.attrs[4], 0);
    }
    EXPECT_GE(colours.size(), 2u);
    EXPECT_TRUE(styles.count(-1));
    EXPECT_GE(styles.size(), 2u);
  }
}

TEST(SampleDrawings, OneComesNearTheCapacity) {
  const auto most = std::max_element(Samples().begin(), Samples().end(), [](const auto& a, const auto& b) {
    return a.record.body->lines.size() < b.record.body->lines.size();
  });
  EXPECT_GE(most->record.body->lines.size(), 2900u);
}

// Every point of every sample, seen from the sample's own angles, falls
// inside its window in each display system, the y values as each one's
// aspect scales the window.
TEST(SampleDrawings, ShowWholeInTheirWindowInEveryDisplaySystem) {
  for (const SampleDrawing& s : Samples()) {
    SCOPED_TRACE(s.fileName);
    const DrawingHeader& h = s.record.header;
    ViewTable table;
    table(view::degToRad) = kDegreesToRadians;
    ComputeViewCoefficients(table, h.turnAngle, h.tipAngle);
    const Projector project(table);
    for (const int code : {display_mode::kEga, display_mode::kVga, display_mode::kCga}) {
      const float aspect = DisplaySystemOf(code).layout.aspect;
      int outside = 0;
      for (const Point3& p : s.record.body->points) {
        const Point3 q = project(p.x, p.y, p.z);
        if (q.x < h.windowX1 || q.x > h.windowX2 || q.y < h.windowY1 * aspect || q.y > h.windowY2 * aspect) ++outside;
      }
      EXPECT_EQ(outside, 0) << "display mode " << code;
    }
    // The window has the size of its zoom level, so that + and - step from it.
    EXPECT_FLOAT_EQ(h.windowX2 - h.windowX1, 750.0f * h.zoomLevel);
    EXPECT_FLOAT_EQ(h.windowY2 - h.windowY1, 750.0f * h.zoomLevel);
  }
}

}  // namespace
}  // namespace korvane::samples
