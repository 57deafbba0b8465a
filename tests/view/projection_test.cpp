#include "view/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvane {
namespace {

ViewTable Coefficients(int turn, int tip) {
  ViewTable t;
  t(view::degToRad) = kDegreesToRadians;
  ComputeViewCoefficients(t, turn, tip);
  return t;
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

}  // namespace
}  // namespace korvane
