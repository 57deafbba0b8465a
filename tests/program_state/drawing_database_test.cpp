/*
 * Checks how lines enter and leave a drawing held in fixed tables with one-based rows and "next
 * free" counters. AddLine takes colour and style from the state table, stores two points per line
 * and reports when the drawing becomes full; DeleteLine removes a line with its points, renumbers
 * what refers to later points and re-evaluates the full flag. ClearAll, EvaluateCapacity and
 * LinesOwnTheirPoints are tested against the same tables and counters. Most tests draw numbered
 * lines through the helpers, change the drawing, then recompute from the line numbers what each
 * row must now hold.
 */
#include "program_state/drawing_database.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/errors.h"
#include "program_state/graphics_cursor.h"
#include "program_state/state_table.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using platform::ProgramError;

// The tables are large; like the program, tests keep them off the stack.
struct Workspace {
  DrawingDatabase db;
  StateTable state;
  GraphicsCursor cursor;
};

// The tests count in int while the tables hold 16-bit values. The cast is spelled out because
// brace initialisation rejects an int variable where a narrower type is wanted.
std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// Every drawn line k gets values of its own, so a line or point that lands
// in the wrong place shows up.
Point3 AnchorOf(int k) { return {I16(k), 1, I16(-k)}; }
// The y values 1 to 4 tell the four points of one line apart, so swapping anchor with cursor, or a
// point with its projection, is caught even though x is the same k.
Point3 CursorOf(int k) { return {I16(k), 2, I16(-k)}; }
Point3 AnchorScreenOf(int k) { return {I16(k), 3, I16(k)}; }
Point3 CursorScreenOf(int k) { return {I16(k), 4, I16(k)}; }
std::int16_t ColourOf(int k) { return I16(k % 15 + 1); }
std::int16_t StyleOf(int k) { return I16(-k); }

Point3 PointAt(const DrawingDatabase& db, int n) { return {db.points(n, 1), db.points(n, 2), db.points(n, 3)}; }
Point3 ScreenPointAt(const DrawingDatabase& db, int n) {
  return {db.screenPoints(n, 1), db.screenPoints(n, 2), db.screenPoints(n, 3)};
}

std::string Show(const Point3& p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
}

// AddLine takes no colour or style argument, so both must be in the state table before the call.
// The result is AddLine's own: true once the drawing is full after this line.
bool DrawLine(Workspace& ws, int k) {
  ws.state(slot::lineColour) = ColourOf(k);
  ws.state(slot::lineStyle) = StyleOf(k);
  return AddLine(ws.db, ws.state, AnchorOf(k), CursorOf(k), AnchorScreenOf(k), CursorScreenOf(k));
}

// Numbering starts at 1, so in a new drawing line k lands in row k with points 2k-1 and 2k. The
// result of DrawLine is dropped on purpose: some tests draw past the full mark, and AddLine still
// stores those lines.
void DrawLines(Workspace& ws, int count) {
  for (int k = 1; k <= count; ++k) DrawLine(ws, k);
}

// The drawing must hold exactly the drawn lines listed, in this order, each
// owning its pair of points.
void ExpectLines(const DrawingDatabase& db, const std::vector<int>& drawn) {
  const int count = static_cast<int>(drawn.size());
  // The counters name the first free row, so three lines mean nextLine 4 and nextPoint 7. They are
  // checked first because the loop below reads the rows they cover. ASSERT leaves this helper at
  // the first mismatch, which keeps one shifted row from reporting thousands of failures; the
  // calling test carries on.
  ASSERT_EQ(db.nextLine, count + 1);
  ASSERT_EQ(db.nextPoint, 2 * count + 1);
  for (int g = 1; g <= count; ++g) {
    const int k = drawn[g - 1];
    SCOPED_TRACE("line " + std::to_string(g) + " (drawn as " + std::to_string(k) + ")");
    ASSERT_EQ(db.lineEnds(g, 1), 2 * g - 1);
    ASSERT_EQ(db.lineEnds(g, 2), 2 * g);
    ASSERT_EQ(PointAt(db, 2 * g - 1), AnchorOf(k)) << Show(PointAt(db, 2 * g - 1));
    ASSERT_EQ(PointAt(db, 2 * g), CursorOf(k)) << Show(PointAt(db, 2 * g));
    ASSERT_EQ(db.lineAttrs(g, 1), ColourOf(k));
    ASSERT_EQ(db.lineAttrs(g, 2), StyleOf(k));
    // Fields 3 to 5 are the same for each drawn line: AddLine writes 1, 0, 0 whatever the state
    // table holds.
    ASSERT_EQ(db.lineAttrs(g, 3), 1);
    ASSERT_EQ(db.lineAttrs(g, 4), 0);
    ASSERT_EQ(db.lineAttrs(g, 5), 0);
  }
}

// Walks the flat storage rather than the indexes, so one template serves tables of different
// shapes and also covers the rows beyond the counters.
template <typename Table>
bool AllZero(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table.data()[i] != 0) return false;
  }
  return true;
}

class DrawingDatabaseTest : public ::testing::Test {
 protected:
  // Must stay declared before the two references: members are initialised in declaration order,
  // and db and state bind to the object this pointer owns.
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  DrawingDatabase& db = ws->db;
  StateTable& state = ws->state;
};

TEST_F(DrawingDatabaseTest, NewDatabaseIsAnEmptyDrawing) {
  EXPECT_EQ(db.nextLine, 1);
  EXPECT_EQ(db.nextPoint, 1);
  EXPECT_EQ(db.nextAuxRow, 1);
  EXPECT_EQ(db.hasImage, 0);
  EXPECT_EQ(db.nameGrid(1, 1), "[]");
  EXPECT_EQ(db.nameGrid(10, 10), "[]");
  EXPECT_EQ(db.nameList(2, 10), "[]");
}

TEST_F(DrawingDatabaseTest, AddLineStoresBothEndsAndTheirProjections) {
  // Colour and style differ from the constants in the other attribute fields, so a value stored in
  // the wrong field cannot pass.
  state(slot::lineColour) = 9;
  state(slot::lineStyle) = -1;
  const Point3 anchor{-7000, 0, 7000}, cursor{120, -36, 5};
  const Point3 anchorScreen{-300, 12, 44}, cursorScreen{17, -250, -3};
  // False means there is still room after this line.
  EXPECT_FALSE(AddLine(db, state, anchor, cursor, anchorScreen, cursorScreen));

  EXPECT_EQ(PointAt(db, 1), anchor);
  EXPECT_EQ(PointAt(db, 2), cursor);
  EXPECT_EQ(ScreenPointAt(db, 1), anchorScreen);
  EXPECT_EQ(ScreenPointAt(db, 2), cursorScreen);
  EXPECT_EQ(db.lineEnds(1, 1), 1);
  EXPECT_EQ(db.lineEnds(1, 2), 2);
  const std::array<int, 5> attrs{9, -1, 1, 0, 0};
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(db.lineAttrs(1, f), attrs[f - 1]) << "field " << f;
  EXPECT_EQ(db.nextLine, 2);
  EXPECT_EQ(db.nextPoint, 3);
  EXPECT_EQ(db.hasImage, 1);
  EXPECT_EQ(state(slot::memoryFull), 0);

  // The next line takes the following pair of points.
  EXPECT_FALSE(DrawLine(*ws, 2));
  EXPECT_EQ(db.lineEnds(2, 1), 3);
  EXPECT_EQ(db.lineEnds(2, 2), 4);
  EXPECT_EQ(ScreenPointAt(db, 4), CursorScreenOf(2));
}

TEST_F(DrawingDatabaseTest, TheThreeThousandthLineFillsTheDrawing) {
  for (int k = 1; k < kFullAt; ++k) {
    ASSERT_FALSE(DrawLine(*ws, k)) << "line " << k;
    ASSERT_EQ(state(slot::memoryFull), 0) << "line " << k;
  }
  EXPECT_TRUE(DrawLine(*ws, kFullAt));
  EXPECT_EQ(state(slot::memoryFull), 1);
  EXPECT_EQ(db.nextLine, 3001);
  EXPECT_EQ(db.nextPoint, 6001);
  std::vector<int> all;
  for (int k = 1; k <= kFullAt; ++k) all.push_back(k);
  ExpectLines(db, all);
}

TEST_F(DrawingDatabaseTest, EitherTableAtItsLimitFillsTheDrawing) {
  // A loaded drawing may hold more points than its lines own, so that its
  // point table reaches the limit before its line table does.
  const struct {
    int nextLine, nextPoint;
    bool full;  // after one more line
  } cases[] = {
      {1, 1, false},     {2999, 5997, false}, {3000, 5999, true}, {10, 5997, false},
      {10, 5998, false}, {10, 5999, true},    {10, 6199, true},   {2999, 3, false},
  };
  // The limit is passed when nextLine exceeds 3000 or nextPoint exceeds 6000 after the addition.
  // Starting from point 5998 the counter ends at 6000 and there is room; from 5999 it ends at 6001
  // and the drawing is full, though only nextLine 11 has been reached.
  for (const auto& c : cases) {
    SCOPED_TRACE("nextLine " + std::to_string(c.nextLine) + ", nextPoint " + std::to_string(c.nextPoint));
    // A new workspace per case, so that a full flag set by one case cannot decide the next.
    auto fresh = std::make_unique<Workspace>();
    fresh->db.nextLine = I16(c.nextLine);
    fresh->db.nextPoint = I16(c.nextPoint);
    EXPECT_EQ(DrawLine(*fresh, 1), c.full);
    EXPECT_EQ(fresh->state(slot::memoryFull), c.full ? 1 : 0);
  }
}

TEST_F(DrawingDatabaseTest, ErasingALineOfADrawingFullOfPointsKeepsItFullUntilThePointsFit) {
  const struct {
    int extraPoints;
    int memoryFullAfter;
  } cases[] = {{0, 0}, {5997, 0}, {5998, 1}, {6196, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.extraPoints) + " points after the lines'");
    auto fresh = std::make_unique<Workspace>();
    DrawLines(*fresh, 2);
    // Two lines leave nextPoint at 5. With 5997 extra it becomes 6002, and erasing a line brings
    // it to 6000, which fits; with 5998 extra it ends at 6001, so the flag must stay set although
    // a single line is left.
    fresh->db.nextPoint = I16(fresh->db.nextPoint + c.extraPoints);
    // Moving the counter by hand does not update the flag, so it is evaluated here to start the
    // deletion from the right state.
    EvaluateCapacity(fresh->db, fresh->state);
    DeleteLine(fresh->db, fresh->state, 1);
    EXPECT_EQ(fresh->state(slot::memoryFull), c.memoryFullAfter);
  }
}

struct DeleteCase {
  int lines;
  int t;
  int memoryFullAfter;
};

// Covers the first, a middle and the last line, on small and full drawings. Erasing any one of
// 3000 lines leaves nextLine at 3000 and so clears the flag that drawing them had set.
TEST_F(DrawingDatabaseTest, DeleteLineClosesTheGaps) {
  const DeleteCase cases[] = {
      {3, 1, 0},       {3, 2, 0},       {3, 3, 0},    {2, 2, 0}, {3000, 1, 0},
      {3000, 1500, 0}, {3000, 3000, 0}, {3001, 7, 1},  // 3000 lines remain: a drawing of 3000 lines is full
      {3050, 10, 1},                                   // a loaded drawing over the limit stays full
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE("lines " + std::to_string(c.lines) + ", erase " + std::to_string(c.t));
    auto fresh = std::make_unique<Workspace>();
    DrawLines(*fresh, c.lines);
    // Sets up a selection, so that the return of selectionState to 1 is visible after the
    // deletion.
    fresh->state(slot::selectionState) = 2;
    fresh->state(slot::selectedLine) = I16(c.t);

    DeleteLine(fresh->db, fresh->state, c.t);

    std::vector<int> expected;
    for (int k = 1; k <= c.lines; ++k) {
      if (k != c.t) expected.push_back(k);
    }
    ExpectLines(fresh->db, expected);
    EXPECT_EQ(fresh->state(slot::memoryFull), c.memoryFullAfter);
    EXPECT_EQ(fresh->state(slot::selectionState), 1);
    EXPECT_EQ(fresh->db.hasImage, 1);
    // The projections are stale until the caller rebuilds them.
    EXPECT_TRUE(AllZero(fresh->db.screenPoints));
    const int lower = 2 * c.t - 1;
    for (int e = lower; e <= 2 * c.lines - 2; ++e) {
      ASSERT_EQ(fresh->db.pointRemap(e + 2), e) << "old point " << e + 2;
    }
  }
}

TEST_F(DrawingDatabaseTest, ErasingLineOneOfThreeShiftsTheRest) {
  DrawLines(*ws, 3);
  std::array<Point3, 4> former{};
  // Old points 3 to 6 go into slots 0 to 3, which is where points 1 to 4 are looked up after the
  // deletion.
  for (int n = 3; n <= 6; ++n) former[n - 3] = PointAt(db, n);
  const std::int16_t colour3 = db.lineAttrs(3, 1), style3 = db.lineAttrs(3, 2);

  DeleteLine(db, state, 1);

  for (int n = 1; n <= 4; ++n) EXPECT_EQ(PointAt(db, n), former[n - 1]) << "point " << n;
  EXPECT_EQ(db.lineEnds(1, 1), 1);
  EXPECT_EQ(db.lineEnds(1, 2), 2);
  EXPECT_EQ(db.lineEnds(2, 1), 3);
  EXPECT_EQ(db.lineEnds(2, 2), 4);
  EXPECT_EQ(db.lineAttrs(2, 1), colour3);
  EXPECT_EQ(db.lineAttrs(2, 2), style3);
  EXPECT_EQ(db.nextLine, 3);
  EXPECT_EQ(db.nextPoint, 5);
}

TEST_F(DrawingDatabaseTest, ErasingTheLastLineInTheListMovesNothing) {
  DrawLines(*ws, 4);
  // DeleteLine works in place, so the comparison needs a copy taken beforehand; it lives on the
  // heap because of its size.
  auto before = std::make_unique<DrawingDatabase>(db);

  DeleteLine(db, state, 4);

  for (int n = 1; n <= 6; ++n) EXPECT_EQ(PointAt(db, n), PointAt(*before, n)) << "point " << n;
  for (int g = 1; g <= 3; ++g) {
    for (int f = 1; f <= 2; ++f) EXPECT_EQ(db.lineEnds(g, f), before->lineEnds(g, f)) << g;
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(db.lineAttrs(g, f), before->lineAttrs(g, f)) << g;
  }
  EXPECT_EQ(db.nextLine, 4);
  EXPECT_EQ(db.nextPoint, 7);
}

TEST_F(DrawingDatabaseTest, ErasingTheOnlyLineEmptiesTheDrawing) {
  DrawLines(*ws, 1);
  state(slot::selectionState) = 2;
  DeleteLine(db, state, 1);
  EXPECT_EQ(db.nextLine, 1);
  EXPECT_EQ(db.nextPoint, 1);
  // hasImage falls back to 0 only here, with no line left; the larger deletions above expect it to
  // remain 1.
  EXPECT_EQ(db.hasImage, 0);
  EXPECT_EQ(state(slot::selectionState), 1);
}

TEST_F(DrawingDatabaseTest, EndsStoredSecondFirstKeepTheirOrder) {
  // A loaded drawing may list a line's points the other way round.
  DrawLines(*ws, 3);
  // Swaps the ends of the line to be erased and of one that survives. The first shows that the
  // removed pair is found in either order; the second must go from 6, 5 to 4, 3, keeping its order
  // while its points move down by two.
  db.lineEnds(1, 1) = 2;
  db.lineEnds(1, 2) = 1;
  db.lineEnds(3, 1) = 6;
  db.lineEnds(3, 2) = 5;

  DeleteLine(db, state, 1);

  EXPECT_EQ(db.lineEnds(1, 1), 1);
  EXPECT_EQ(db.lineEnds(1, 2), 2);
  EXPECT_EQ(db.lineEnds(2, 1), 4);
  EXPECT_EQ(db.lineEnds(2, 2), 3);
  EXPECT_EQ(PointAt(db, 1), AnchorOf(2));
  EXPECT_EQ(PointAt(db, 3), AnchorOf(3));
  EXPECT_EQ(PointAt(db, 4), CursorOf(3));
}

TEST_F(DrawingDatabaseTest, DeleteLineRenumbersAuxiliaryRows) {
  using Row = std::array<int, 6>;
  // A row holds four point references, then the count of those in use, then a sixth field that
  // DeleteLine leaves alone even when its value looks like a point number.
  struct RowCase {
    Row before;
    Row after;
    const char* what;
  };
  // Erasing line 2 of three removes points 3 and 4.
  const RowCase rows[] = {
      {{5, 6, 1, 2, 4, 9}, {3, 4, 1, 2, 4, 9}, "points above the pair move down, those below stay"},
      {{3, 4, 5, 6, 4, 6}, {3, 4, 3, 4, 4, 6}, "references to the removed points are left"},
      {{5, 6, 5, 6, 2, 5}, {3, 4, 5, 6, 2, 5}, "only the counted fields change"},
      {{5, 6, 5, 6, 0, 5}, {5, 6, 5, 6, 0, 5}, "count 0 changes nothing"},
      {{5, 6, 5, 6, 7, 5}, {3, 4, 3, 4, 7, 5}, "a count above 4 means the four fields"},
      {{5, 6, 5, 6, -2, 5}, {5, 6, 5, 6, -2, 5}, "a negative count means none"},
  };
  DrawLines(*ws, 3);
  int r = 0;
  for (const RowCase& c : rows) {
    ++r;
    for (int f = 1; f <= 6; ++f) db.auxRows(r, f) = I16(c.before[f - 1]);
  }
  // Six cases fill rows 1 to 6, so the counter becomes 7 and row 7, filled below with references
  // that would change if it were in use, serves as the guard.
  db.nextAuxRow = I16(r + 1);
  // A row beyond those in use is not touched.
  for (int f = 1; f <= 6; ++f) db.auxRows(r + 1, f) = I16(rows[0].before[f - 1]);

  DeleteLine(db, state, 2);

  r = 0;
  for (const RowCase& c : rows) {
    ++r;
    for (int f = 1; f <= 6; ++f) {
      EXPECT_EQ(db.auxRows(r, f), c.after[f - 1]) << c.what << ": row " << r << " field " << f;
    }
  }
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(db.auxRows(r + 1, f), rows[0].before[f - 1]) << "unused row, field " << f;
  }
  EXPECT_EQ(db.nextAuxRow, r + 1);
}

// Includes the remap table and the stale-prone projections, so a refused deletion may not even
// leave working values behind.
void ExpectSameDatabase(const DrawingDatabase& a, const DrawingDatabase& b) {
  EXPECT_TRUE(a.points == b.points);
  EXPECT_TRUE(a.screenPoints == b.screenPoints);
  EXPECT_TRUE(a.lineEnds == b.lineEnds);
  EXPECT_TRUE(a.lineAttrs == b.lineAttrs);
  EXPECT_TRUE(a.auxRows == b.auxRows);
  EXPECT_TRUE(a.pointRemap == b.pointRemap);
  EXPECT_EQ(a.nextLine, b.nextLine);
  EXPECT_EQ(a.nextPoint, b.nextPoint);
  EXPECT_EQ(a.nextAuxRow, b.nextAuxRow);
  EXPECT_EQ(a.hasImage, b.hasImage);
}

TEST_F(DrawingDatabaseTest, DeleteLineRefusesWhatLiesOutsideTheTablesInUse) {
  struct BadCase {
    const char* what;
    int t;
    // Damages a sound three-line drawing just before the call; the first three cases leave it
    // intact and pass a bad line number instead.
    std::function<void(DrawingDatabase&)> spoil;
  };
  const BadCase cases[] = {
      {"line 0", 0, [](DrawingDatabase&) {}},
      {"line past the last", 4, [](DrawingDatabase&) {}},
      {"negative line", -1, [](DrawingDatabase&) {}},
      {"point 0", 2, [](DrawingDatabase& d) { d.lineEnds(2, 1) = 0; }},
      {"point past the last", 2, [](DrawingDatabase& d) { d.lineEnds(2, 2) = 7; }},
      {"both ends the last point", 3, [](DrawingDatabase& d) { d.lineEnds(3, 1) = d.lineEnds(3, 2) = 6; }},
      {"line counter past the table", 1, [](DrawingDatabase& d) { d.nextLine = kLineCapacity + 2; }},
      {"point counter past the table", 1, [](DrawingDatabase& d) { d.nextPoint = kPointCapacity + 2; }},
      {"row counter past the table", 1, [](DrawingDatabase& d) { d.nextAuxRow = kAuxRowCapacity + 2; }},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = std::make_unique<Workspace>();
    DrawLines(*fresh, 3);
    c.spoil(fresh->db);
    fresh->state(slot::selectionState) = 2;
    // Copied after the damage, so the comparison asks whether the refused call changed anything,
    // not whether the drawing is sound. DeleteLine therefore has to do its checks before its first
    // write, including the one to selectionState.
    auto before = std::make_unique<DrawingDatabase>(fresh->db);
    try {
      DeleteLine(fresh->db, fresh->state, c.t);
      ADD_FAILURE() << "no error";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::IndexOutOfRange);
    }
    ExpectSameDatabase(fresh->db, *before);
    EXPECT_EQ(fresh->state(slot::selectionState), 2);
  }
}

TEST_F(DrawingDatabaseTest, ClearAllEmptiesTheDrawingAndCentresTheCursor) {
  DrawLines(*ws, 3);
  // Everything ClearAll resets is first given another value, including the flag and group number,
  // which three drawn lines would not change by themselves.
  db.auxRows(1, 1) = 5;
  db.auxRows(2, 6) = 8;
  db.nextAuxRow = 3;
  db.nameGrid(4, 7) = "DOOR";
  db.nameList(2, 10) = "";
  state(slot::memoryFull) = 1;
  state(slot::groupNumber) = 7;
  state(slot::selectionState) = 2;
  ws->cursor.position = {10, 20, 30};
  ws->cursor.anchor = {-1, -2, -3};
  ws->cursor.screenPosition = {4, 5, 6};
  ws->cursor.anchorScreen = {7, 8, 9};

  ClearAll(db, state, ws->cursor);

  EXPECT_TRUE(AllZero(db.points));
  EXPECT_TRUE(AllZero(db.screenPoints));
  EXPECT_TRUE(AllZero(db.lineEnds));
  EXPECT_TRUE(AllZero(db.lineAttrs));
  EXPECT_TRUE(AllZero(db.auxRows));
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) ASSERT_EQ(db.nameGrid(i, j), "[]") << i << "," << j;
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) ASSERT_EQ(db.nameList(i, j), "[]") << i << "," << j;
  }
  EXPECT_EQ(db.nextLine, 1);
  EXPECT_EQ(db.nextPoint, 1);
  EXPECT_EQ(db.nextAuxRow, 1);
  EXPECT_EQ(db.hasImage, 0);
  EXPECT_EQ(state(slot::memoryFull), 0);
  EXPECT_EQ(state(slot::groupNumber), 1);
  EXPECT_EQ(state(slot::selectionState), 1);
  const Point3 origin{0, 0, 0};
  EXPECT_EQ(ws->cursor.position, origin);
  EXPECT_EQ(ws->cursor.anchor, origin);
  EXPECT_EQ(ws->cursor.screenPosition, origin);
  EXPECT_EQ(ws->cursor.anchorScreen, origin);

  // The emptied drawing takes new lines from the start again.
  DrawLines(*ws, 1);
  ExpectLines(db, {1});
}

// Each case starts with the flag opposite to the expected result, so EvaluateCapacity must both
// set and clear it. Counters of 3000 and 6000 still leave room; either one a step higher means
// full.
TEST_F(DrawingDatabaseTest, EvaluateCapacityFollowsTheCounters) {
  struct CapacityCase {
    int nextLine;
    int nextPoint;
    int before;
    int expected;
  };
  const CapacityCase cases[] = {
      {3000, 5999, 1, 0}, {3001, 6001, 0, 1}, {3001, 1, 0, 1},    {1, 6000, 1, 0},
      {1, 6001, 0, 1},    {3000, 6000, 1, 0}, {3100, 6200, 0, 1}, {1, 1, 1, 0},
  };
  for (const CapacityCase& c : cases) {
    db.nextLine = I16(c.nextLine);
    db.nextPoint = I16(c.nextPoint);
    state(slot::memoryFull) = I16(c.before);
    EvaluateCapacity(db, state);
    EXPECT_EQ(state(slot::memoryFull), c.expected) << "nextLine " << c.nextLine << ", nextPoint " << c.nextPoint;
  }
}

// Whether every line owns its pair of points: after lines drawn, and after
// one end of one line pointed elsewhere, as a loaded file may have it.
TEST_F(DrawingDatabaseTest, LinesOwnTheirPointsOnlyWhileEachHasItsPair) {
  EXPECT_TRUE(LinesOwnTheirPoints(db)) << "no lines";
  // With 3000 lines nextPoint is 6001, so the cases below can aim at the line's own other point,
  // another line's point, a negative number, 0 and the first unused point.
  DrawLines(*ws, 3000);
  EXPECT_TRUE(LinesOwnTheirPoints(db));
  const struct {
    int line, end, point;
  } broken[] = {
      {1, 1, 2}, {1, 2, 1}, {1500, 2, 1}, {3000, 2, 5999}, {3000, 1, 6001}, {2, 1, -3}, {3000, 2, 0},
  };
  for (const auto& b : broken) {
    // The old value is put back after each case, so exactly one end is wrong at a time.
    const std::int16_t kept = db.lineEnds(b.line, b.end);
    db.lineEnds(b.line, b.end) = I16(b.point);
    EXPECT_FALSE(LinesOwnTheirPoints(db)) << "line " << b.line << " end " << b.end << " at point " << b.point;
    db.lineEnds(b.line, b.end) = kept;
  }
  db.lineEnds(3001, 1) = 1;  // beyond the lines in use
  EXPECT_TRUE(LinesOwnTheirPoints(db));
  // The answer must be false without an exception: reading rows up to this count would run past
  // the table, whose indexing throws.
  db.nextLine = I16(kLineCapacity + 2);  // a count from a file beyond the table
  EXPECT_FALSE(LinesOwnTheirPoints(db));
}

}  // namespace
}  // namespace korvane
