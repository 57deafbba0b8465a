#pragma once
// The whole drawing held in memory: line end points, their projections, the
// line list with colour and style, point-reference rows, the two name tables
// that travel with the drawing file, and the counters of what is in use.
// Capacities are fixed; "empty" means the counters are back at 1.
//
// Line k owns points 2k-1 (first end) and 2k (second end); deleting a line
// relies on that pairing, which every drawing this program builds satisfies.
#include <cstdint>
#include <string>

#include "program_state/fixed_table.h"
#include "program_state/graphics_cursor.h"
#include "program_state/state_table.h"

namespace korvane {

inline constexpr int kLineCapacity = 3100;
inline constexpr int kPointCapacity = 6200;
inline constexpr int kAuxRowCapacity = 1100;
// The drawing counts as full at 3000 lines or above 6000 points (a loaded
// drawing may hold more points than its lines own); the spare capacity holds
// what a loaded file brings beyond that.
inline constexpr int kFullAt = 3000;
inline constexpr int kPointsFullAt = 6000;

inline constexpr int kPointFields = 3;     // x, y, z; or screen x, screen y, depth
inline constexpr int kLineEndFields = 2;   // first point, second point
inline constexpr int kLineAttrFields = 5;  // colour, style word, three reserved
inline constexpr int kAuxRowFields = 6;    // four point numbers, count in use, one carried
inline constexpr int kAuxRowPointFields = 4;
inline constexpr int kAuxRowCountField = 5;

inline constexpr const char* kEmptyName = "[]";

struct DrawingDatabase {
  DrawingDatabase() {
    nameGrid.Fill(kEmptyName);
    nameList.Fill(kEmptyName);
  }

  Table2<std::int16_t, kPointCapacity, kPointFields> points;        // world x, y (height), z
  Table2<std::int16_t, kPointCapacity, kPointFields> screenPoints;  // projection of the same point
  Table2<std::int16_t, kLineCapacity, kLineEndFields> lineEnds;     // point numbers of each line
  Table2<std::int16_t, kLineCapacity, kLineAttrFields> lineAttrs;   // colour, style word, 1, 0, 0
  Table2<std::int16_t, kAuxRowCapacity, kAuxRowFields> auxRows;     // point-reference rows
  Table2<std::string, 10, 10> nameGrid;
  Table2<std::string, 2, 10> nameList;
  Table1<std::int16_t, kPointCapacity> pointRemap;  // work table of DeleteLine: old to new point

  std::int16_t nextLine = 1;    // lines in use + 1
  std::int16_t nextPoint = 1;   // points in use + 1
  std::int16_t nextAuxRow = 1;  // auxiliary rows in use + 1
  std::int16_t hasImage = 0;    // 1 once the drawing holds a line
};

// Appends the line from anchor to cursor with the colour and style of the
// state table. Returns true when the drawing has just become full
// (memoryFull is then set); otherwise the caller shows the new line count.
bool AddLine(DrawingDatabase& db, StateTable& state, const Point3& anchor, const Point3& cursor,
             const Point3& anchorScreen, const Point3& cursorScreen);

// True when every line k in use refers to points 2k-1 and 2k, as every
// drawing this program builds does, so that each of those points is the end
// of one line only; a loaded file may break it.
bool LinesOwnTheirPoints(const DrawingDatabase& db);

// Removes line t with its two points and closes the gaps in one forward
// pass, renumbering the line ends and auxiliary rows that follow. Drops the
// selection. When lines remain, screenPoints is zeroed and the caller must
// rebuild the projections; when none remain the caller clears the drawing
// area. A line number or point numbers outside the tables in use fail with
// IndexOutOfRange before anything changes.
void DeleteLine(DrawingDatabase& db, StateTable& state, int t);

// Empties the drawing and puts the cursor and its anchor at the origin.
void ClearAll(DrawingDatabase& db, StateTable& state, GraphicsCursor& cursor);

// Sets memoryFull from the counters, as after loading a drawing.
void EvaluateCapacity(const DrawingDatabase& db, StateTable& state);

}  // namespace korvane
