#include "view/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace korvane {
namespace {

ViewTable Coefficients(int turn, int tip) {
  ViewTable t;
  t(view::degToRad) = kDegreesToRadians;
  ComputeViewCoefficients(t, turn, tip);
  return t;
}

// A whole table is projected two points at a time: every record must come
// out as the point alone does, at the 16-bit limits and an odd last point too.
TEST(Projection, ATableOfPointsProjectsAsEachPointAlone) {
  std::mt19937 random(3);
  std::vector<int16_t> points;
  for (int i = 0; i < 3 * 4000; ++i) points.push_back(int16_t(random()));
  for (int16_t wild : {int16_t(-32768), int16_t(32767)}) points.insert(points.end(), 3, wild);
  points.insert(points.end(), {7000, -7000, 7000});
  const int count = int(points.size() / 3);
  ASSERT_EQ(count % 2, 1);
  for (auto [turn, tip] : {std::pair{0, 0}, {45, 30}, {90, 0}, {0, 90}, {317, 211}, {359, 359}}) {
    const ViewTable t = Coefficients(turn, tip);
    const Projector project(t);
    std::vector<int16_t> projected(points.size());
    project.ProjectAll(points.data(), projected.data(), count);
    for (int n = 0; n < count; ++n) {
      const int16_t* p = &points[size_t(3 * n)];
      const Point3 alone = project(p[0], p[1], p[2]);
      ASSERT_EQ((Point3{projected[size_t(3 * n)], projected[size_t(3 * n + 1)], projected[size_t(3 * n + 2)]}), alone)
          << "point " << n << " (" << p[0] << "," << p[1] << "," << p[2] << ") at " << turn << "/" << tip;
    }
  }
}

TEST(Projection, TurnAndTipZeroShowXAcrossAndYUp) {
  const ViewTable t = Coefficients(0, 0);
  for (int x = -7000; x <= 7000; x += 250)
    for (int y = -7000; y <= 7000; y += 350)
      for (int z = -7000; z <= 7000; z += 1750) {
        const Point3 p = Project(t, x, y, z);
        ASSERT_EQ(p, (Point3{int16_t(x), int16_t(y), int16_t(z)})) << x << "," << y << "," << z;
      }
}

// The turn of 90 degrees is not quite a right angle (the factor is a little
// below pi/180), yet no point of the 3D-Space moves to another integer.
// Screen x grows steadily with x, and rounding keeps that order, so when both
// ends of the x range give -z, every x between gives it too: checking them
// for every z covers the whole space.
TEST(Projection, TurnNinetyShowsMinusZAcrossForEveryPointOfTheSpace) {
  const ViewTable t = Coefficients(90, 0);
  ASSERT_GT(t(view::m11), 0.0f);
  for (int z = -7000; z <= 7000; ++z)
    for (int x : {-7000, 7000}) {
      const Point3 p = Project(t, x, 0, z);
      ASSERT_EQ(p.x, -z) << "screen x of (" << x << ", " << z << ")";
    }
  for (int y = -7000; y <= 7000; ++y)
    for (int x : {-7000, 0, 7000})
      for (int z : {-7000, -1, 0, 1, 7000}) ASSERT_EQ(Project(t, x, y, z).y, y) << x << "," << y << "," << z;
}

TEST(Projection, TipNinetyLooksStraightDown) {
  const ViewTable t = Coefficients(0, 90);
  for (int x = -7000; x <= 7000; x += 125)
    for (int y : {-7000, -3, 0, 4, 7000})
      for (int z = -7000; z <= 7000; z += 125) {
        const Point3 p = Project(t, x, y, z);
        ASSERT_EQ(p.x, x);
        ASSERT_EQ(p.y, -z) << x << "," << y << "," << z;
        ASSERT_EQ(p.z, y) << x << "," << y << "," << z;
      }
}

TEST(Projection, ThreeHundredSixtyDegreesIsNotQuiteAFullTurn) {
  const ViewTable full = Coefficients(360, 0);
  EXPECT_LT(360 * double(kDegreesToRadians), 2 * M_PI);
  EXPECT_NEAR(360 * double(kDegreesToRadians), 6.2831807, 1e-6);
  EXPECT_GT(full(view::m13), 0.0f);  // -sin of a little less than 2 pi
  // Still close enough that the corners of the space land where turn 0 puts them.
  for (int x : {-7000, 7000})
    for (int z : {-7000, 7000}) EXPECT_EQ(Project(full, x, 0, z).x, x) << x << "," << z;
}

TEST(Projection, ResultsOfTheWholeSpaceFitSixteenBits) {
  for (int turn = 0; turn <= 360; turn += 15)
    for (int tip = 0; tip <= 360; tip += 15) {
      const ViewTable t = Coefficients(turn, tip);
      for (int x : {-7000, 7000})
        for (int y : {-7000, 7000})
          for (int z : {-7000, 7000}) {
            const double depth = x * double(t(view::m31)) + y * double(t(view::m32)) + z * double(t(view::m33));
            ASSERT_LT(std::fabs(depth), 32767.0);
            ASSERT_EQ(Project(t, x, y, z).z, int16_t(std::nearbyint(depth)));
          }
    }
}

// Screen x of hand-made coefficients: exact halves and values beyond 16 bits.
TEST(Projection, HalvesGoToTheEvenNeighbourAndWildValuesAreHeldAtTheLimits) {
  struct Case {
    float m11, m13;
    int x, z;
    int16_t screenX;
  } cases[] = {
      {0.5f, 0, 1, 0, 0},
      {0.5f, 0, 3, 0, 2},
      {0.5f, 0, -5, 0, -2},
      {0.5f, 0, -7, 0, -4},
      {0.25f, 0.25f, 1, 1, 0},
      {0.25f, 0.5f, 2, 2, 2},
      {0.5f, 0, 7000, 1, 3500},
      {8, 0, 7000, 0, 32767},
      {8, 0, -7000, 0, -32768},
      {4.68125f, 0, 7000, 0, 32767},
      {4.6812f, 0, -7000, 0, -32768},
      {0, -8, 0, 7000, -32768},
      {1, 0.0001f, 32767, 7000, 32767},
  };
  for (const auto& c : cases) {
    ViewTable t;
    t(view::m11) = c.m11, t(view::m13) = c.m13;
    EXPECT_EQ(Project(t, c.x, 0, c.z).x, c.screenX) << c.m11 << " * " << c.x << " + " << c.m13 << " * " << c.z;
  }
}

}  // namespace
}  // namespace korvane
