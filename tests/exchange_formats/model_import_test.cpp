// What a model's import merges and drops, counted as the command reports it.
#include "exchange_formats/model_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "native_formats/template_file.h"
#include "program_state/display_system.h"
#include "view/projection.h"

namespace korvane {
namespace {

ModelLine Line(ModelPoint a, ModelPoint b) { return {a, b, "", std::nullopt, 0xFFFF}; }

// Ends shared by several lines are one point, not merged ones; distinct
// points that round onto one place are merged, however many ends take them.
TEST(ModelImport, SharedEndsAreNotMergedPointsThatRoundTogetherAre) {
  const std::vector<ModelLine> lines = {
      Line({0, 0, 0}, {10, 0, 0}),       Line({0.2, 0, 0}, {10, 0, 0}),  Line({0.4, 0, 0}, {10, 0, 0}),
      Line({0.4, 0, 0}, {0, 10, 0}),     Line({20, 0, 0.4}, {20, 0, 0}), Line({0, 10, 0}, {10, 0, 0}),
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
      Line({0, 0, 0}, {0.2, 0, 0}),
      Line({5, 5, 5}, {5, 5, 5.3}),
      Line({0, 0, 0}, {10, 0, 0}),
      Line({10, 0, 0}, {0.1, 0, 0}),
  };
  const ImportCounts counts = std::get<ImportedDrawing>(ImportModel(lines, DefaultTemplate(), ImportScale{1.0})).counts;
  EXPECT_EQ(counts.zeroLength, 2);
  EXPECT_EQ(counts.duplicates, 1);
  EXPECT_EQ(counts.lines, 1);
  EXPECT_EQ(counts.points, 2);
  EXPECT_EQ(counts.mergedPoints, 3);  // 0.2 and 0.1 onto 0, 5.3 onto 5
}

// Fitted into templates whose windows are off the origin's centre, wide and
// tall: every point of the drawing within the window (its y edges by each
// display system's aspect) from every viewpoint at 5-degree steps, and the
// model's middle where the template's own viewpoint sees the window's centre.
TEST(ModelImport, AFittedModelShowsWholeInTheTemplatesWindowFromEveryViewpoint) {
  const struct {
    const char* name;
    float x1, y1, x2, y2;
    std::int16_t turn, tip;
    bool centred;  // else the window's centre is too far off for the rule, and the model sits at the origin
  } kWindows[] = {
      {"off-centre", -2000, -2000, 3000, 2600, 30, 20, true},
      {"wide", -6000, -1200, 6000, 1500, 0, 0, true},
      {"tall", -900, -5000, 700, 5000, 300, 45, true},
      {"far off-centre", -1000, -800, 3000, 2500, 30, 20, false},
  };
  // A long thin model off its own origin: its longest side decides the size.
  const std::vector<ModelLine> lines = {Line({100, 200, 300}, {900, 260, 310}), Line({900, 260, 310}, {400, 250, 700}),
                                        Line({400, 250, 700}, {100, 200, 300})};
  for (const auto& w : kWindows) {
    SCOPED_TRACE(w.name);
    DrawingHeader header = DefaultTemplate();
    header.windowX1 = w.x1, header.windowY1 = w.y1, header.windowX2 = w.x2, header.windowY2 = w.y2;
    header.turnAngle = w.turn, header.tipAngle = w.tip;
    const ImportOutcome outcome = ImportModel(lines, header, ImportScale{});
    const DrawingBody& body = *std::get<ImportedDrawing>(outcome).record.body;
    ViewTable view;
    view(view::degToRad) = kDegreesToRadians;
    int outside = 0;
    for (int turn = 0; turn < 360; turn += 5)
      for (int tip = 0; tip < 360; tip += 5) {
        ComputeViewCoefficients(view, turn, tip);
        const Projector project(view);
        for (const Point3& p : body.points) {
          const Point3 q = project(p.x, p.y, p.z);
          for (const int mode : {display_mode::kEga, display_mode::kVga, display_mode::kCga}) {
            const double aspect = DisplaySystemOf(mode).layout.aspect;
            if (q.x < w.x1 || q.x > w.x2 || q.y < w.y1 * aspect || q.y > w.y2 * aspect) ++outside;
          }
        }
      }
    EXPECT_EQ(outside, 0);
    // Not shrunk to nothing: the model reaches a good part of the way to the nearest edge.
    double reach = 0;
    for (const Point3& p : body.points) reach = std::max(reach, std::hypot(double(p.x), double(p.y), double(p.z)));
    const double least = DisplaySystemOf(display_mode::kEga).layout.aspect;
    const double nearest = std::min({double(w.x2), double(-w.x1), w.y2 * least, -w.y1 * least});
    EXPECT_GT(reach, 0.8 * nearest);
    // From the template's viewpoint, the middle of the box around the model is the window's centre.
    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (const Point3& p : body.points) {
      const double c[3] = {double(p.x), double(p.y), double(p.z)};
      for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
    }
    ComputeViewCoefficients(view, w.turn, w.tip);
    const Point3 middle = Project(view, int(std::lround((low[0] + high[0]) / 2)),
                                  int(std::lround((low[1] + high[1]) / 2)), int(std::lround((low[2] + high[2]) / 2)));
    EXPECT_NEAR(middle.x, w.centred ? (w.x1 + w.x2) / 2 : 0, 2);
    EXPECT_NEAR(middle.y, w.centred ? (w.y1 + w.y2) / 2 * least : 0, 2);
  }
}

}  // namespace
}  // namespace korvane
