#include "program_state/drawing_database.h"

#include <algorithm>
#include <string>

#include "pc/errors.h"

namespace korvane {
namespace {

void StorePoint(Table2<std::int16_t, kPointCapacity, kPointFields>& table, int n, const Point3& p) {
  table(n, 1) = p.x;
  table(n, 2) = p.y;
  table(n, 3) = p.z;
}

[[noreturn]] void RefuseDelete(const std::string& why) {
  throw platform::ProgramError(platform::ErrorKind::IndexOutOfRange, "DeleteLine: " + why);
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Full when the line table or the point table has reached its limit; both
// leave room in the tables for a loaded file's extra lines and points.
bool IsFull(const DrawingDatabase& db) { return db.nextLine > kFullAt || db.nextPoint > kPointsFullAt; }

}  // namespace

bool AddLine(DrawingDatabase& db, StateTable& state, const Point3& anchor, const Point3& cursor,
             const Point3& anchorScreen, const Point3& cursorScreen) {
  const int n = db.nextPoint;
  const int k = db.nextLine;
  StorePoint(db.points, n, anchor);
  StorePoint(db.screenPoints, n, anchorScreen);
  StorePoint(db.points, n + 1, cursor);
  StorePoint(db.screenPoints, n + 1, cursorScreen);
  db.lineEnds(k, 1) = static_cast<std::int16_t>(n);
  db.lineEnds(k, 2) = static_cast<std::int16_t>(n + 1);
  db.nextPoint = static_cast<std::int16_t>(n + 2);

  db.lineAttrs(k, 1) = state(slot::lineColour);
  db.lineAttrs(k, 2) = state(slot::lineStyle);
  db.lineAttrs(k, 3) = 1;
  db.lineAttrs(k, 4) = 0;
  db.lineAttrs(k, 5) = 0;
  db.nextLine = static_cast<std::int16_t>(k + 1);
  db.hasImage = 1;

  // The cursor stops drawing once the flag is set, so in practice this is
  // the step from 3000 to 3001 lines, or in a loaded drawing with more points
  // than its lines own, the step past 6000 points.
  if (IsFull(db)) {
    SetFlag(state, slot::memoryFull, true);
    return true;
  }
  return false;
}

bool LinesOwnTheirPoints(const DrawingDatabase& db) {
  if (db.nextLine - 1 > kLineCapacity) return false;
  // Line k's ends are entries 2k - 2 and 2k - 1 of the table, so entry j
  // must hold point j + 1. The bits that differ anywhere, gathered with no
  // early exit, make a loop that takes a vector of entries at a time.
  const std::int16_t* ends = db.lineEnds.data();
  int differ = 0;
  for (int j = 0; j < 2 * (db.nextLine - 1); ++j) differ |= ends[j] ^ (j + 1);
  return differ == 0;
}

void DeleteLine(DrawingDatabase& db, StateTable& state, int t) {
  const int lastLine = db.nextLine - 1;
  const int lastPoint = db.nextPoint - 1;  // N
  // A loaded file can break the pairing of lines and points; check everything
  // the passes below rely on first, so that a refused delete changes nothing.
  if (!Within(lastLine, 1, kLineCapacity) || !Within(t, 1, lastLine)) {
    RefuseDelete("line " + std::to_string(t) + " not in use");
  }
  if (!Within(lastPoint, 2, kPointCapacity) || db.nextAuxRow - 1 > kAuxRowCapacity) {
    RefuseDelete("counters outside the tables");
  }
  const int a = db.lineEnds(t, 1);
  const int b = db.lineEnds(t, 2);
  const int lower = std::min(a, b);
  if (!Within(a, 1, lastPoint) || !Within(b, 1, lastPoint) || lower + 1 > lastPoint) {
    RefuseDelete("line " + std::to_string(t) + " has points outside those in use");
  }

  // Close the point gap left by points lower and lower + 1.
  for (int e = lower; e <= lastPoint - 2; ++e) {
    for (int f = 1; f <= kPointFields; ++f) db.points(e, f) = db.points(e + 2, f);
    db.pointRemap(e + 2) = static_cast<std::int16_t>(e);
  }
  db.nextPoint = static_cast<std::int16_t>(db.nextPoint - 2);

  const auto remap = [lower](std::int16_t p) { return p > lower + 1 ? static_cast<std::int16_t>(p - 2) : p; };

  // Close the line gap; lines before t keep their numbers and points.
  for (int g = t; g <= lastLine - 1; ++g) {
    for (int f = 1; f <= kLineAttrFields; ++f) db.lineAttrs(g, f) = db.lineAttrs(g + 1, f);
    db.lineEnds(g, 1) = remap(db.lineEnds(g + 1, 1));
    db.lineEnds(g, 2) = remap(db.lineEnds(g + 1, 2));
  }
  db.nextLine = static_cast<std::int16_t>(lastLine);

  // References to the two removed points are left as they are. The count
  // comes from the file, so it is held to the four point fields.
  for (int r = 1; r <= db.nextAuxRow - 1; ++r) {
    const int used = std::clamp<int>(db.auxRows(r, kAuxRowCountField), 0, kAuxRowPointFields);
    for (int f = 1; f <= used; ++f) db.auxRows(r, f) = remap(db.auxRows(r, f));
  }

  if (db.nextLine == 1) {
    db.hasImage = 0;
  } else {
    db.screenPoints.Clear();
    if (!IsFull(db)) SetFlag(state, slot::memoryFull, false);
  }
  SetCode(state, SelectionState::NoLine);
}

void ClearAll(DrawingDatabase& db, StateTable& state, GraphicsCursor& cursor) {
  db.points.Clear();
  db.screenPoints.Clear();
  db.lineEnds.Clear();
  db.auxRows.Clear();
  db.lineAttrs.Clear();

  cursor.position = Point3{};
  cursor.anchor = Point3{};
  cursor.screenPosition = Point3{};
  cursor.anchorScreen = Point3{};

  db.nextLine = 1;
  db.nextPoint = 1;
  db.nextAuxRow = 1;
  db.hasImage = 0;
  SetFlag(state, slot::memoryFull, false);
  state(slot::groupNumber) = 1;
  SetCode(state, SelectionState::NoLine);

  db.nameGrid.Fill(kEmptyName);
  db.nameList.Fill(kEmptyName);
}

void EvaluateCapacity(const DrawingDatabase& db, StateTable& state) { SetFlag(state, slot::memoryFull, IsFull(db)); }

}  // namespace korvane
