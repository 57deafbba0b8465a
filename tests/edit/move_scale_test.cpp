#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;
using testing::LineOf;

TEST(MovedCoordinate, HeldWithinTheSpaceForAnyUnit) {
  const struct {
    int value, sign, unit, moved;
  } cases[] = {
      {6900, +1, 200, 7000},                         // 100 inside the upper limit
      {-6950, -1, 200, -7000},                       // 50 inside the lower limit
      {6800, +1, 200, 7000},                         // exactly 200 inside
      {7000, +1, 200, 7000},                         // already at the limit
      {0, -1, 200, -200},        {123, +1, 0, 123},  // a unit of 0 from a file moves nothing
      {6000, +1, 32767, 7000},                       // units from a file: nothing overflows
      {-6000, -1, 32767, -7000}, {0, -1, -32768, 7000}, {100, +1, -32768, -7000},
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
    ProjectSpaceAxes(p.view);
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
    EditHarness pc(1,
                   std::string("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump prompt}") + c.typed +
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
      {3, 0.50f, 2},     {5, 0.50f, 2},      {-3, 0.50f, -2},      {10, 0.95f, 9},  // 9.4999999 with 0.949999988
      {150, 1.01f, 151}, {5000, 1.5f, 7000}, {-5000, 1.5f, -7000}, {0, 1.5f, 0},   {7000, 0.99f, 6930}, {-1, 0.50f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaledCoordinate(c.value, c.factor), c.scaled) << c.value << " " << c.factor;
}

TEST(ScaleFactorFor, ThePartnerOfEachOfTheFiveAndNoneForAnythingElse) {
  const struct {
    float stored;
    bool known;
    float smaller, larger;
  } cases[] = {
      {0.99f, true, 0.99f, 1.01f},
      {0.95f, true, 0.95f, 1.05f},
      {0.90f, true, 0.90f, 1.10f},
      {0.75f, true, 0.75f, 1.25f},
      {0.50f, true, 0.50f, 1.5f},
      {0.8f, false, 0, 0},
      {std::nextafter(0.95f, 1.0f), false, 0, 0},
      {0.0f, false, 0, 0},
      {-0.5f, false, 0, 0},
      {1.5f, false, 0, 0},
      {std::numeric_limits<float>::infinity(), false, 0, 0},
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

// A point two lines share, as a loaded file may have it: SCALE changes it
// for each line that refers to it, and the first line is drawn before the
// second changes it again. The point no line refers to any more stays.
TEST(ScaleDrawing, ASharedPointIsScaledForEachLineAndDrawnAsEachLeftIt) {
  const Point3 a{1000, 2000, -1000}, b{2000, -1000, 1000}, c{-2000, 1000, 2000};
  EditHarness pc(3, "", {{a, b, 12}, {b, c, 10}});
  DrawingDatabase& d = pc.program().drawing;
  d.lineEnds(2, 1) = 2;  // line 2 from line 1's second end
  ScaleDrawing(pc.program(), 0.5f);
  EXPECT_EQ(pc.PointAt(1), (Point3{500, 1000, -500}));
  EXPECT_EQ(pc.PointAt(2), (Point3{500, -250, 250})) << "scaled twice";
  EXPECT_EQ(pc.PointAt(3), b) << "no line's end";
  EXPECT_EQ(pc.PointAt(4), (Point3{-1000, 500, 1000}));
  // The same screen as two lines of their own, the first to its end scaled once.
  EditHarness drawn(3, "", {{{500, 1000, -500}, {1000, -500, 500}, 12}, {{500, -250, 250}, {-1000, 500, 1000}, 10}});
  EXPECT_EQ(pc.DrawingAreaPixels(), drawn.DrawingAreaPixels());
}

// A drawing whose lines own their points is changed all at once; the same
// lines with each line's ends stored the other way round are changed line by
// line. Both must end with the same points and the same screen after every
// SCALE and MOVE, some of them pushed against the limits of the 3D-Space.
TEST(ChangeEveryLine, AllAtOnceAsLineByLine) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-7000, 7000);
  auto point = [&] {
    return Point3{int16_t(coordinate(random)), int16_t(coordinate(random)), int16_t(coordinate(random))};
  };
  std::vector<LineOf> lines, reversed;
  for (int i = 0; i < 300; ++i) {
    const Point3 a = point(), b = point();
    lines.push_back({a, b, int16_t(1 + i % 15)});
    reversed.push_back({b, a, int16_t(1 + i % 15)});
  }
  EditHarness owned(3, "", {}), crossed(3, "", {});
  for (EditHarness* pc : {&owned, &crossed}) {
    Program& p = pc->program();
    for (const LineOf& l : pc == &owned ? lines : reversed) {
      p.state(slot::lineColour) = l.colour;
      AddLine(p.drawing, p.state, l.a, l.b, {}, {});
    }
  }
  DrawingDatabase& d = crossed.program().drawing;
  for (int k = 1; k < d.nextLine; ++k) d.lineEnds(k, 1) = int16_t(2 * k), d.lineEnds(k, 2) = int16_t(2 * k - 1);
  ASSERT_TRUE(LinesOwnTheirPoints(owned.program().drawing));
  ASSERT_FALSE(LinesOwnTheirPoints(d));

  const struct {
    const char* what;
    void (*change)(Program&);
  } changes[] = {
      {"SMALLER .95, ALL SIDES", [](Program& p) { p.state(slot::scaleAxis) = 1, ScaleDrawing(p, 0.95f); }},
      {"LARGER 1.5, ALL SIDES", [](Program& p) { p.state(slot::scaleAxis) = 1, ScaleDrawing(p, 1.5f); }},
      {"LARGER 1.25, HEIGHT", [](Program& p) { p.state(slot::scaleAxis) = 2, ScaleDrawing(p, 1.25f); }},
      {"SMALLER .50, WIDTH", [](Program& p) { p.state(slot::scaleAxis) = 3, ScaleDrawing(p, 0.5f); }},
      {"LARGER 1.01, LENGTH", [](Program& p) { p.state(slot::scaleAxis) = 4, ScaleDrawing(p, 1.01f); }},
      {"MOVE RIGHT 3000",
       [](Program& p) {
         p.state(slot::moveUnit) = 3000, MoveDrawing(p, {1, +1});
       }},
      {"MOVE DOWN 1000",
       [](Program& p) {
         p.state(slot::moveUnit) = 1000, MoveDrawing(p, {2, -1});
       }},
      {"MOVE FORWARD 200",
       [](Program& p) {
         p.state(slot::moveUnit) = 200, MoveDrawing(p, {3, +1});
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change(owned.program());
    c.change(crossed.program());
    for (int k = 1; k < d.nextLine; ++k) {
      ASSERT_EQ(owned.PointAt(2 * k - 1), crossed.PointAt(2 * k)) << "line " << k;
      ASSERT_EQ(owned.PointAt(2 * k), crossed.PointAt(2 * k - 1)) << "line " << k;
    }
    ASSERT_EQ(owned.DrawingAreaPixels(), crossed.DrawingAreaPixels());
  }
  EXPECT_GT(owned.LitPixelsInDrawingArea(), 1000) << "the lines are on screen";
}

// A factor the menu never sets, as a file may bring it: SMALLER and LARGER
// refuse with a message and change nothing until a factor is chosen.
TEST(ScaleMenu, AFactorNoneOfTheFiveIsRefusedUntilOneIsChosen) {
  for (const float stored :
       {0.8f, 0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(stored);
    // SMALLER, LARGER, then .50 and SMALLER.
    EditHarness pc(1,
                   "{dump menu}{Enter}{dump smaller}x{Down}{Enter}{dump larger}x"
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
