/*
 * Copies a drawing between the program's tables and the record that a file holds. One list of
 * header fields and their homes serves both directions, so a save and a load cannot disagree about
 * where a field lives. The tables count from 1 and the record's vectors from 0, so the body loops
 * shift by one. A save takes its row counts from the next-free counters, while a load only leaves
 * its counts in program.loaded.
 */
#include "drawing/drawing_record.h"

#include <algorithm>

namespace korvane {
namespace {

// Calls `field(headerField, home)` for every header field that has a home in
// the tables: all but slots 13 and 14, which a load holds back until they are
// range-tested, and the reserved words.
template <typename ProgramT, typename Header, typename Field>
void ForEachHeaderHome(ProgramT& program, Header& h, Field&& field) {
  // A const program gives const homes here, so HeaderOf cannot write into the tables by mistake;
  // StoreRecord passes a const header instead.
  auto& t = program.view.table;
  auto& s = program.state;
  field(h.windowX1, t(view::windowX1));
  field(h.windowY1, t(view::windowY1));
  field(h.windowX2, t(view::windowX2));
  field(h.windowY2, t(view::windowY2));
  field(h.backgroundColour, s(slot::backgroundColour));
  field(h.axesShown, s(slot::axesShown));
  field(h.slot12, s(slot::slot12));
  field(h.slot42, s(slot::slot42));
  for (int k = 1; k <= 15; ++k) field(h.paletteMap[std::size_t(k - 1)], program.view.paletteMap(k));
  field(h.anchor, program.cursor.anchor);
  field(h.position, program.cursor.position);
  field(h.lineColour, s(slot::lineColour));
  field(h.keyPlane, s(slot::keyPlane));
  field(h.turnAngle, s(slot::turnAngle));
  field(h.tipAngle, s(slot::tipAngle));
  field(h.degreeStep, s(slot::degreeStep));
  field(h.unitStep, s(slot::unitStep));
  field(h.zoomLevel, program.view.zoomLevel);
  field(h.hasImage, program.drawing.hasImage);
  field(h.moveUnit, s(slot::moveUnit));
  field(h.scaleFactor, t(view::scaleFactor));
  field(h.lineStyle, s(slot::lineStyle));
  field(h.slot45, s(slot::slot45));
  field(h.keptSetting, program.view.keptSetting);
  field(h.groupNumber, s(slot::groupNumber));
}

// Records in use before the counter `next`.
std::size_t InUse(std::int16_t next) { return std::size_t(std::max(0, next - 1)); }

}  // namespace

DrawingHeader HeaderOf(const Program& program) {
  DrawingHeader h;
  ForEachHeaderHome(program, h, [](auto& field, const auto& home) { field = home; });
  // The shared list leaves these two out, so a save takes them from the state table directly.
  h.slot13 = program.state(slot::slot13);
  h.slot14 = program.state(slot::slot14);
  h.reserved = 0;
  h.reservedFour = {2, 2, 2, 2};
  return h;
}

DrawingRecord RecordOf(const Program& program) {
  const DrawingDatabase& d = program.drawing;
  DrawingRecord record;
  record.tag = kDrawingTag;
  record.header = HeaderOf(program);
  DrawingBody& body = record.body.emplace();
  // The counter is one past the last used row: nextLine 5 gives 4 lines, table rows 1 to 4 in
  // elements 0 to 3. A counter of 1 or less gives none.
  body.lines.resize(InUse(d.nextLine));
  for (std::size_t k = 1; k <= body.lines.size(); ++k) {
    LineRecord& line = body.lines[k - 1];
    for (int f = 1; f <= kLineEndFields; ++f) line.ends[std::size_t(f - 1)] = d.lineEnds(int(k), f);
    for (int f = 1; f <= kLineAttrFields; ++f) line.attrs[std::size_t(f - 1)] = d.lineAttrs(int(k), f);
  }
  record.lineCount = std::int16_t(body.lines.size());
  body.points.resize(InUse(d.nextPoint));
  for (std::size_t k = 1; k <= body.points.size(); ++k)
    body.points[k - 1] = {d.points(int(k), 1), d.points(int(k), 2), d.points(int(k), 3)};
  body.auxRows.resize(InUse(d.nextAuxRow));
  for (std::size_t k = 1; k <= body.auxRows.size(); ++k) {
    for (int f = 1; f <= kAuxRowFields; ++f) body.auxRows[k - 1][std::size_t(f - 1)] = d.auxRows(int(k), f);
  }
  // The name tables are copied whole, with no count of used entries.
  body.nameGrid = d.nameGrid;
  body.nameList = d.nameList;
  return record;
}

void StoreRecord(Program& program, const DrawingRecord& record) {
  ForEachHeaderHome(program, record.header, [](const auto& field, auto& home) { home = field; });
  // Cleared first, so a record without a body leaves no point or row counts from an earlier load.
  program.loaded = LoadHolding{};
  program.loaded.slot13 = record.header.slot13;
  program.loaded.slot14 = record.header.slot14;
  program.loaded.windowReset = record.windowReset;
  program.loaded.lines = record.lineCount;
  program.session.fileTag = record.tag;
  // A header-only record stops here with the database's lines and points untouched, although
  // hasImage already has the header's value. The line count above is the record's own, not a body
  // size.
  if (!record.body) return;

  const DrawingBody& body = *record.body;
  DrawingDatabase& d = program.drawing;
  // Only the rows the body holds are overwritten; later rows keep their contents, and nextLine,
  // nextPoint and nextAuxRow are not changed here.
  for (std::size_t k = 1; k <= body.lines.size(); ++k) {
    const LineRecord& line = body.lines[k - 1];
    for (int f = 1; f <= kLineEndFields; ++f) d.lineEnds(int(k), f) = line.ends[std::size_t(f - 1)];
    for (int f = 1; f <= kLineAttrFields; ++f) d.lineAttrs(int(k), f) = line.attrs[std::size_t(f - 1)];
  }
  for (std::size_t k = 1; k <= body.points.size(); ++k) {
    const Point3& p = body.points[k - 1];
    d.points(int(k), 1) = p.x;
    d.points(int(k), 2) = p.y;
    d.points(int(k), 3) = p.z;
  }
  for (std::size_t k = 1; k <= body.auxRows.size(); ++k) {
    for (int f = 1; f <= kAuxRowFields; ++f) d.auxRows(int(k), f) = body.auxRows[k - 1][std::size_t(f - 1)];
  }
  d.nameGrid = body.nameGrid;
  d.nameList = body.nameList;
  program.loaded.points = std::int16_t(body.points.size());
  program.loaded.auxRows = std::int16_t(body.auxRows.size());
}

}  // namespace korvane
