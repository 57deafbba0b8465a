#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;

TEST(MovedCoordinate, HeldWithinTheSpaceForAnyUnit) {
  const struct {
    int value, sign, unit, moved;
  } cases[] = {
      {6900, +1, 200, 7000},     // 100 inside the upper limit
      {-6950, -1, 200, -7000},   // 50 inside the lower limit
      {6800, +1, 200, 7000},     // exactly 200 inside
      {7000, +1, 200, 7000},     // already at the limit
      {0, -1, 200, -200},
      {123, +1, 0, 123},         // a unit of 0 from a file moves nothing
      {6000, +1, 32767, 7000},   // units from a file: nothing overflows
      {-6000, -1, 32767, -7000},
      {0, -1, -32768, 7000},
      {100, +1, -32768, -7000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MovedCoordinate(c.value, c.sign, c.unit), c.moved) << c.value << " " << c.sign << " " << c.unit;
}

// Each direction row of the MOVE MENU changes its one coordinate, its way.
TEST(MoveMenu, EachDirectionChangesOneCoordinate) {
  const struct {
    int downs;
    Point3 moved;  // from (100, 200, 300) by 200
  } cases[] = {
      {0, {-100, 200, 300}}, {1, {300, 200, 300}}, {2, {100, 200, 500}},
      {3, {100, 200, 100}},  {4, {100, 400, 300}}, {5, {100, 0, 300}},
  };
  for (const auto& c : cases) {
    std::string keys;
    for (int i = 0; i < c.downs; ++i) keys += "{Down}";
    // Enter twice: the markers stay on the row, so the move repeats.
    keys += "{Enter}{Enter}";
    EditHarness pc(3, keys, {{{100, 200, 300}, {100, 200, 300}}});
    pc.RunUntilKeysEnd([](Program& p) { EditCommand(p, edit_code::kMove); });
    const Point3 twice{int16_t(100 + 2 * (c.moved.x - 100)), int16_t(200 + 2 * (c.moved.y - 200)),
                       int16_t(300 + 2 * (c.moved.z - 300))};
    EXPECT_EQ(pc.PointAt(1), twice) << c.downs;
    EXPECT_EQ(pc.PointAt(2), twice) << c.downs;
  }
}

TEST(MoveMenu, AxesDrawnAgainAfterAMoveOnlyWhenShown) {
  for (const int16_t axes : {1, 2}) {
    EditHarness pc(1, "", {{{0, 0, 0}, {10, 0, 0}, 12}});
    Program& p = pc.program();
    p.state(slot::axesShown) = axes;
    ProjectSpaceAxes(p);
    MoveDrawing(p, {1, +1});
    EXPECT_EQ(pc.ColoursInDrawingArea().count(15), axes == 2 ? 1u : 0u) << axes;
  }
}

// SPECIFY reads up to four characters; the unit is held within 1..3000, and Esc or nothing typed keeps it.
TEST(MoveMenu, SpecifyHoldsTheUnitInRange) {
  const struct {
    const char* typed;
    int16_t unit;  // from 200
  } cases[] = {
      {"1500{Enter}", 1500}, {"0{Enter}", 1}, {"-5{Enter}", 1}, {"3001{Enter}", 3000}, {"9999{Enter}", 3000},
      {"abc{Enter}", 1},     {"{Esc}", 200},  {"{Enter}", 200}, {"12{Esc}", 200},      {"30000{Enter}", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EditHarness pc(1, std::string("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump prompt}") + c.typed +
                          "{dump after}{Esc}",
                   {{{0, 0, 0}, {10, 0, 0}}});
    pc.RunUntilKeysEnd([](Program& p) { EditCommand(p, edit_code::kMove); });
    EXPECT_EQ(pc.DumpAt("prompt", 1, 1, 34), "Move by how many units (1-3000): _");
    EXPECT_EQ(pc.program().state(slot::moveUnit), c.unit);
    std::string shown = std::to_string(c.unit);  // right-aligned in four columns
    shown.insert(0, 4 - shown.size(), ' ');
    EXPECT_EQ(pc.DumpAt("after", 19, 70, 4), shown);
  }
}

TEST(ScaledCoordinate, ExactProductsRoundedHalvesToEvenAndHeld) {
  const struct {
    int value;
    float factor;
    int scaled;
  } cases[] = {
      {3, 0.50f, 2},    {5, 0.50f, 2},     {-3, 0.50f, -2},     {10, 0.95f, 9},  // 9.4999999 with 0.949999988
      {150, 1.01f, 151}, {5000, 1.5f, 7000}, {-5000, 1.5f, -7000}, {0, 1.5f, 0},
      {7000, 0.99f, 6930}, {-1, 0.50f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaledCoordinate(c.value, c.factor), c.scaled) << c.value << " " << c.factor;
}

TEST(ScaleFactorFor, ThePartnerOfEachOfTheFiveAndNoneForAnythingElse) {
  const struct {
    float stored;
    bool known;
    float smaller, larger;
  } cases[] = {
      {0.99f, true, 0.99f, 1.01f}, {0.95f, true, 0.95f, 1.05f}, {0.90f, true, 0.90f, 1.10f},
      {0.75f, true, 0.75f, 1.25f}, {0.50f, true, 0.50f, 1.5f},
      {0.8f, false, 0, 0}, {std::nextafter(0.95f, 1.0f), false, 0, 0}, {0.0f, false, 0, 0}, {-0.5f, false, 0, 0},
      {1.5f, false, 0, 0}, {std::numeric_limits<float>::infinity(), false, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), false, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleFactorFor(c.stored, false).has_value(), c.known) << c.stored;
    if (!c.known) continue;
    EXPECT_EQ(*ScaleFactorFor(c.stored, false), c.smaller);
    EXPECT_EQ(*ScaleFactorFor(c.stored, true), c.larger);
  }
}

// Each axis mode scales only its coordinates; 0 stays 0.
TEST(ScaleDrawing, EachAxisMode) {
  const struct {
    int16_t mode;
    Point3 scaled;  // (1000, -2000, 3000) by 0.5
  } cases[] = {{1, {500, -1000, 1500}}, {2, {1000, -1000, 3000}}, {3, {500, -2000, 3000}}, {4, {1000, -2000, 1500}}};
  for (const auto& c : cases) {
    EditHarness pc(1, "", {{{1000, -2000, 3000}, {0, 0, 0}}});
    pc.program().state(slot::scaleAxis) = c.mode;
    ScaleDrawing(pc.program(), 0.5f);
    EXPECT_EQ(pc.PointAt(1), c.scaled) << c.mode;
    EXPECT_EQ(pc.PointAt(2), (Point3{0, 0, 0})) << c.mode;
  }
}

// A factor the menu never sets, as a file may bring it: SMALLER and LARGER
// refuse with a message and change nothing until a factor is chosen.
TEST(ScaleMenu, AFactorNoneOfTheFiveIsRefusedUntilOneIsChosen) {
  for (const float stored : {0.8f, 0.0f, -2.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(stored);
    // SMALLER, LARGER, then .50 and SMALLER.
    EditHarness pc(1, "{dump menu}{Enter}{dump smaller}x{Down}{Enter}{dump larger}x"
                      "{Down}{Down}{Down}{Down}{Down}{Enter}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}{Esc}",
                   {{{100, 200, 300}, {-100, -200, -300}}});
    pc.program().view.table(view::scaleFactor) = stored;
    pc.RunUntilKeysEnd([](Program& p) { EditCommand(p, edit_code::kScale); });
    EXPECT_EQ(pc.DumpAt("menu", 20, 70, 6), "By  --");
    for (const char* dump : {"smaller", "larger"})
      EXPECT_EQ(pc.DumpAt(dump, 1, 1, 51), "Choose a factor from .99 to .50 first. Press a key.") << dump;
    EXPECT_EQ(pc.PointAt(1), (Point3{50, 100, 150})) << "scaled once, by .50";
  }
}

}  // namespace
}  // namespace korvane
