#include "tools/sample_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

namespace korvane::samples {
namespace {

double Distance(const Point3& p, Vec centre) { return Length(Vec{double(p.x), double(p.y), double(p.z)} - centre); }

TEST(SampleBuilder, GeodesicHasTheEdgesOfItsDivisionsOnTheSphere) {
  struct Case {
    int divisions;
    int edges;
  };
  // The icosahedron's 30 edges; each division cuts every face into four.
  for (const Case c : {Case{0, 30}, Case{1, 120}, Case{2, 480}}) {
    SampleBuilder b;
    const Vec centre{100, -200, 300};
    b.Geodesic(centre, 1000, c.divisions, kWhite);
    EXPECT_EQ(b.LineCount(), c.edges) << c.divisions;
    const DrawingRecord r = b.Record({});
    std::set<std::tuple<int, int, int>> corners;
    for (const Point3& p : r.body->points) {
      EXPECT_NEAR(Distance(p, centre), 1000, 1.0);
      corners.insert({p.x, p.y, p.z});
    }
    // Every corner is shared by five or six edges: V = E / 3 + 2 for a sphere's triangles.
    EXPECT_EQ(int(corners.size()), c.edges / 3 + 2) << c.divisions;
  }
}

TEST(SampleBuilder, BoxAndCircleDrawTheirLinesClosed) {
  SampleBuilder b;
  b.Box({-100, -100, -100}, {100, 100, 100}, kRed);
  EXPECT_EQ(b.LineCount(), 12);
  b.Circle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 500, 8, kBlue, style::kDashed);
  EXPECT_EQ(b.LineCount(), 20);
  const DrawingRecord r = b.Record({});
  const auto& points = r.body->points;
  // The circle's last line ends where its first begins.
  EXPECT_EQ(points[2 * 19 + 1], points[2 * 12]);
  EXPECT_EQ(r.body->lines[12].attrs[1], style::kDashed);
  EXPECT_EQ(r.body->lines[12].attrs[0], kBlue);
}

TEST(SampleBuilder, RefusesAPointOutsideTheSpaceAndADrawingPastItsCapacity) {
  SampleBuilder b;
  EXPECT_THROW(b.Line({0, 0, 0}, {7001, 0, 0}, kWhite), std::logic_error);
  EXPECT_NO_THROW(b.Line({-7000, 0, 0}, {7000, 0, 0}, kWhite));
  SampleBuilder full;
  for (int k = 0; k < kFullAt; ++k) full.Line({0, 0, 0}, {1, 1, 1}, kWhite);
  EXPECT_THROW(full.Line({0, 0, 0}, {1, 1, 1}, kWhite), std::logic_error);
}

TEST(SampleBuilder, FitsTheSmallestZoomLevelThatHoldsTheLines) {
  struct Case {
    double reach;
    std::int16_t level;
  };
  // From the front, a square of half side r needs a half window of r over
  // the smallest aspect (0.8) and the margins: 375 x level.
  for (const Case c : {Case{200, 1}, Case{400, 2}, Case{2000, 8}}) {
    SampleBuilder b;
    const double r = c.reach;
    const Vec square[] = {{-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0}};
    b.Path(square, true, kWhite);
    const DrawingRecord record = b.Record({0, 0, 0, {}});
    EXPECT_EQ(record.header.zoomLevel, c.level) << c.reach;
  }
  SampleBuilder wide;
  wide.Line({-3000, 0, 0}, {3000, 0, 0}, kWhite);
  EXPECT_THROW(wide.Record({0, 0, 0, {}}), std::logic_error);
}

}  // namespace
}  // namespace korvane::samples
