// What a model's import merges and drops, counted as the command reports it.
#include <gtest/gtest.h>

#include <variant>

#include "files/template_file.h"
#include "formats/model_import.h"

namespace korvane {
namespace {

ModelLine Line(ModelPoint a, ModelPoint b) { return {a, b, "", std::nullopt, 0xFFFF}; }

// Ends shared by several lines are one point, not merged ones; distinct
// points that round onto one place are merged, however many ends take them.
TEST(ModelImport, SharedEndsAreNotMergedPointsThatRoundTogetherAre) {
  const std::vector<ModelLine> lines = {
      Line({0, 0, 0}, {10, 0, 0}),      Line({0.2, 0, 0}, {10, 0, 0}), Line({0.4, 0, 0}, {10, 0, 0}),
      Line({0.4, 0, 0}, {0, 10, 0}),    Line({20, 0, 0.4}, {20, 0, 0}), Line({0, 10, 0}, {10, 0, 0}),
      Line({-0.0, 10, 0}, {0, 10, 0.2}),
  };
  const ImportOutcome outcome = ImportModel(lines, DefaultTemplate(), ImportScale{1.0});
  const ImportCounts counts = std::get<ImportedDrawing>(outcome).counts;
  // (0, 0.2, 0.4 on x) make one place: 2 merged; (20, 0, 0.4 on z) one: 1
  // merged; (0, 10, 0.2 on z) one, -0 being 0: 1 merged.
  EXPECT_EQ(counts.mergedPoints, 4);
  EXPECT_EQ(counts.zeroLength, 2);
  EXPECT_EQ(counts.duplicates, 2);
  EXPECT_EQ(counts.lines, 3);
  EXPECT_EQ(counts.points, 3);
}

// A place first reached by a line that is dropped is still a point of the
// drawing when a kept line reaches it later; one only dropped lines reach is not.
TEST(ModelImport, PointsAreThePlacesTheKeptLinesReach) {
  const std::vector<ModelLine> lines = {
      Line({0, 0, 0}, {0.2, 0, 0}),   Line({5, 5, 5}, {5, 5, 5.3}), Line({0, 0, 0}, {10, 0, 0}),
      Line({10, 0, 0}, {0.1, 0, 0}),
  };
  const ImportCounts counts = std::get<ImportedDrawing>(ImportModel(lines, DefaultTemplate(), ImportScale{1.0})).counts;
  EXPECT_EQ(counts.zeroLength, 2);
  EXPECT_EQ(counts.duplicates, 1);
  EXPECT_EQ(counts.lines, 1);
  EXPECT_EQ(counts.points, 2);
  EXPECT_EQ(counts.mergedPoints, 3);  // 0.2 and 0.1 onto 0, 5.3 onto 5
}

}  // namespace
}  // namespace korvane
