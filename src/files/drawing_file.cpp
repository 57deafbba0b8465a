/*
 * Moves a whole drawing between the program's tables and its file on disk. LoadDrawing checks the
 * tag, passes the header through a DrawingHeader into the program, then fills the line, point, row
 * and name tables; ApplyLoadedSettings must follow a full load, since it corrects the settings and
 * turns the counts held in program.loaded into the next free indexes. SaveDrawing goes the other
 * way, from the tables through HeaderOf and WriteHeader to the file. The format carries no field
 * names or offsets, so the order of the reads and writes is the format, and both directions have
 * to change together.
 */
#include "files/drawing_file.h"

#include <cmath>
#include <string>

#include "ui/failure_place.h"
#include "ui/key_wait.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using platform::DosFile;
using platform::ErrorKind;
using platform::ProgramError;

// Marked noreturn so that the checks can call it as their last step and the code after them may
// count on the value being good.
[[noreturn]] void Damaged(ErrorKind kind, const std::string& dosPath, const std::string& why) {
  throw ProgramError(kind, dosPath + ": " + why);
}

void WritePoint(DosFile& file, const Point3& p) {
  file.WriteInt16(p.x);
  file.WriteInt16(p.y);
  file.WriteInt16(p.z);
}

Point3 ReadPoint(DosFile& file) {
  Point3 p;
  p.x = file.ReadInt16();
  p.y = file.ReadInt16();
  p.z = file.ReadInt16();
  return p;
}

// The order of these statements is the file layout. The sizes add up to 110 bytes: 16 for the
// window, 14 for seven words, 30 for the palette map, 12 for two points, 18 for nine words, 4 for
// the scale, 2 for the line style, 8 reserved and 6 for the last three words.
DrawingHeader ReadHeader(DosFile& file) {
  DrawingHeader h;
  h.windowX1 = file.ReadReal();
  h.windowY1 = file.ReadReal();
  h.windowX2 = file.ReadReal();
  h.windowY2 = file.ReadReal();
  h.backgroundColour = file.ReadInt16();
  h.axesShown = file.ReadInt16();
  // Read although StoreHeader drops it: without the read, every later field would be taken two
  // bytes too early.
  h.reserved = file.ReadInt16();
  h.slot12 = file.ReadInt16();
  h.slot13 = file.ReadInt16();
  h.slot14 = file.ReadInt16();
  h.slot42 = file.ReadInt16();
  for (std::int16_t& entry : h.paletteMap) entry = file.ReadInt16();
  h.anchor = ReadPoint(file);
  h.position = ReadPoint(file);
  h.lineColour = file.ReadInt16();
  h.keyPlane = file.ReadInt16();
  h.turnAngle = file.ReadInt16();
  h.tipAngle = file.ReadInt16();
  h.degreeStep = file.ReadInt16();
  h.unitStep = file.ReadInt16();
  h.zoomLevel = file.ReadInt16();
  h.hasImage = file.ReadInt16();
  h.moveUnit = file.ReadInt16();
  h.scaleFactor = file.ReadReal();
  h.lineStyle = file.ReadInt16();
  for (std::int16_t& word : h.reservedFour) word = file.ReadInt16();
  h.slot45 = file.ReadInt16();
  h.keptSetting = file.ReadInt16();
  h.groupNumber = file.ReadInt16();
  return h;
}

// Every later drawing of the window divides by its width and height.
void CheckWindow(const DrawingHeader& h, const std::string& dosPath) {
  // Tested apart from the equality below, because a NaN compares unequal even to itself and would
  // pass there as a window with a width.
  const bool finite = std::isfinite(h.windowX1) && std::isfinite(h.windowY1) && std::isfinite(h.windowX2) &&
                      std::isfinite(h.windowY2);
  // Only equal edges are refused; a window whose first corner lies above or to the right of the
  // second is accepted.
  if (!finite || h.windowX1 == h.windowX2 || h.windowY1 == h.windowY2)
    Damaged(ErrorKind::InvalidArgument, dosPath, "window without width or height");
}

// Spreads the header over the program's tables without correcting any value; the range checks wait
// for ApplyLoadedSettings. The reserved words are not kept, since HeaderOf supplies them anew.
void StoreHeader(Program& program, const DrawingHeader& h) {
  ViewTable& t = program.view.table;
  StateTable& s = program.state;
  t(view::windowX1) = h.windowX1;
  t(view::windowY1) = h.windowY1;
  t(view::windowX2) = h.windowX2;
  t(view::windowY2) = h.windowY2;
  s(slot::backgroundColour) = h.backgroundColour;
  s(slot::axesShown) = h.axesShown;
  s(slot::slot12) = h.slot12;
  // Drops the counts of an earlier load, which would otherwise survive a template or header-only
  // load. It has to come before the two slots are stored, or it would wipe them.
  program.loaded = LoadHolding{};
  program.loaded.slot13 = h.slot13;
  program.loaded.slot14 = h.slot14;
  s(slot::slot42) = h.slot42;
  // The program's map counts from 1 and the array from 0, so entry 1 comes from element 0 and
  // entry 15 from element 14.
  for (int k = 1; k <= 15; ++k) program.view.paletteMap(k) = h.paletteMap[size_t(k - 1)];
  program.cursor.anchor = h.anchor;
  program.cursor.position = h.position;
  s(slot::lineColour) = h.lineColour;
  s(slot::keyPlane) = h.keyPlane;
  s(slot::turnAngle) = h.turnAngle;
  s(slot::tipAngle) = h.tipAngle;
  s(slot::degreeStep) = h.degreeStep;
  s(slot::unitStep) = h.unitStep;
  program.view.zoomLevel = h.zoomLevel;
  program.drawing.hasImage = h.hasImage;
  s(slot::moveUnit) = h.moveUnit;
  t(view::scaleFactor) = h.scaleFactor;
  s(slot::lineStyle) = h.lineStyle;
  s(slot::slot45) = h.slot45;
  program.view.keptSetting = h.keptSetting;
  s(slot::groupNumber) = h.groupNumber;
}

// A count from the file, checked against its table before any record is read.
std::int16_t ReadCount(DosFile& file, int capacity, const std::string& dosPath, const char* what) {
  // The count is signed: a word of FFFF hex reads as -1 and is refused. A count equal to the
  // capacity passes, as the tables are indexed from 1.
  const std::int16_t count = file.ReadInt16();
  if (count < 0 || count > capacity)
    Damaged(ErrorKind::IndexOutOfRange, dosPath, std::string(what) + " " + std::to_string(count));
  return count;
}

// Reads what follows the line count, in file order. `lines` must have passed ReadCount already,
// because it bounds the writes into the line tables.
void ReadBody(Program& program, DosFile& file, const std::string& dosPath, int lines) {
  DrawingDatabase& d = program.drawing;
  for (int k = 1; k <= lines; ++k) {
    for (int f = 1; f <= kLineEndFields; ++f) d.lineEnds(k, f) = file.ReadInt16();
    for (int f = 1; f <= kLineAttrFields; ++f) d.lineAttrs(k, f) = file.ReadInt16();
  }
  // The point count stands after the line records, so the line ends can be checked only now, when
  // they are already in the table.
  const std::int16_t points = ReadCount(file, kPointCapacity, dosPath, "point count");
  // Every later use of a line goes through its end point numbers.
  for (int k = 1; k <= lines; ++k) {
    for (int f = 1; f <= kLineEndFields; ++f) {
      const int p = d.lineEnds(k, f);
      // Point numbers start at 1: with 8 points, an end of 0 or 9 is refused. A file with lines
      // but no points therefore fails at its first line.
      if (p < 1 || p > points)
        Damaged(ErrorKind::IndexOutOfRange, dosPath, "line " + std::to_string(k) + " ends at point " + std::to_string(p));
    }
  }
  // Held for ApplyLoadedSettings, which derives the next free index from it; the drawing's own
  // counters are not touched here.
  program.loaded.points = points;
  for (int k = 1; k <= points; ++k) {
    for (int f = 1; f <= kPointFields; ++f) d.points(k, f) = file.ReadInt16();
  }
  const std::int16_t rows = ReadCount(file, kAuxRowCapacity, dosPath, "row count");
  program.loaded.auxRows = rows;
  for (int k = 1; k <= rows; ++k) {
    for (int f = 1; f <= kAuxRowFields; ++f) d.auxRows(k, f) = file.ReadInt16();
  }
  // ReadString refuses a negative length or one past the end before it allocates.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) d.nameGrid(i, j) = file.ReadString();
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) d.nameList(i, j) = file.ReadString();
  }
}

// The file is closed before the key wait, so it isn't held open while the user reads the message.
LoadResult Refuse(Program& program, DosFile& file) {
  // Blanks all of row 1 first, or the tail of a longer earlier text would remain behind the
  // message.
  PrintAt(program, 1, 1, std::string(80, ' '));
  PrintAt(program, 1, 1, "Incompatible File. See Manual." + program.session.messageSuffix);
  file.Close();
  WaitKey(program.pc, program.state);
  program.Screen().Clear();
  return LoadResult::Refused;
}

// Replaces a value outside the range with `otherwise` instead of moving it to the nearer bound: a
// zoom level of 0 becomes 8, not 1.
std::int16_t Within(std::int16_t value, int low, int high, std::int16_t otherwise) {
  return value >= low && value <= high ? value : otherwise;
}

}  // namespace

// The mirror of ReadHeader, statement for statement. A field added, dropped or moved in one must
// be changed in the other, or files already saved and files newly written will be read shifted.
void WriteHeader(DosFile& file, const DrawingHeader& h) {
  file.WriteReal(h.windowX1);
  file.WriteReal(h.windowY1);
  file.WriteReal(h.windowX2);
  file.WriteReal(h.windowY2);
  file.WriteInt16(h.backgroundColour);
  file.WriteInt16(h.axesShown);
  file.WriteInt16(h.reserved);
  file.WriteInt16(h.slot12);
  file.WriteInt16(h.slot13);
  file.WriteInt16(h.slot14);
  file.WriteInt16(h.slot42);
  for (std::int16_t entry : h.paletteMap) file.WriteInt16(entry);
  WritePoint(file, h.anchor);
  WritePoint(file, h.position);
  file.WriteInt16(h.lineColour);
  file.WriteInt16(h.keyPlane);
  file.WriteInt16(h.turnAngle);
  file.WriteInt16(h.tipAngle);
  file.WriteInt16(h.degreeStep);
  file.WriteInt16(h.unitStep);
  file.WriteInt16(h.zoomLevel);
  file.WriteInt16(h.hasImage);
  file.WriteInt16(h.moveUnit);
  file.WriteReal(h.scaleFactor);
  file.WriteInt16(h.lineStyle);
  for (std::int16_t word : h.reservedFour) file.WriteInt16(word);
  file.WriteInt16(h.slot45);
  file.WriteInt16(h.keptSetting);
  file.WriteInt16(h.groupNumber);
}

DrawingHeader HeaderOf(const Program& program) {
  const ViewTable& t = program.view.table;
  const StateTable& s = program.state;
  DrawingHeader h;
  h.windowX1 = t(view::windowX1);
  h.windowY1 = t(view::windowY1);
  h.windowX2 = t(view::windowX2);
  h.windowY2 = t(view::windowY2);
  h.backgroundColour = s(slot::backgroundColour);
  h.axesShown = s(slot::axesShown);
  h.reserved = 0;
  h.slot12 = s(slot::slot12);
  // Taken from the state table, while a load puts slots 13 and 14 into program.loaded;
  // ApplyLoadedSettings carries them across.
  h.slot13 = s(slot::slot13);
  h.slot14 = s(slot::slot14);
  h.slot42 = s(slot::slot42);
  for (int k = 1; k <= 15; ++k) h.paletteMap[size_t(k - 1)] = program.view.paletteMap(k);
  h.anchor = program.cursor.anchor;
  h.position = program.cursor.position;
  h.lineColour = s(slot::lineColour);
  h.keyPlane = s(slot::keyPlane);
  h.turnAngle = s(slot::turnAngle);
  h.tipAngle = s(slot::tipAngle);
  h.degreeStep = s(slot::degreeStep);
  h.unitStep = s(slot::unitStep);
  h.zoomLevel = program.view.zoomLevel;
  h.hasImage = program.drawing.hasImage;
  h.moveUnit = s(slot::moveUnit);
  h.scaleFactor = t(view::scaleFactor);
  h.lineStyle = s(slot::lineStyle);
  h.reservedFour = {2, 2, 2, 2};
  h.slot45 = s(slot::slot45);
  h.keptSetting = program.view.keptSetting;
  h.groupNumber = s(slot::groupNumber);
  return h;
}

// The body runs inside AtPlace, so whatever fails in it is reported as a failure of loading.
LoadResult LoadDrawing(Program& program, const std::string& dosPath, bool headerOnly) {
  return AtPlace(FailurePlace::LoadDrawing, [&] {
    DosFile file = program.pc.Files().OpenRead(dosPath);
    const std::int16_t tagLength = file.ReadInt16();
    // Only the two tag lengths are read on, so no other length asks for memory.
    std::string tag;
    if (tagLength == 6 || tagLength == 11) tag = file.ReadBytes(size_t(tagLength));
    // After any other length the tag is still empty and matches neither constant, so it ends here
    // like six or eleven bytes of foreign text.
    if (tag != kDrawingTag && tag != kTemplateTag) return Refuse(program, file);

    const DrawingHeader header = ReadHeader(file);
    // Checked before StoreHeader, so a file with a bad window leaves the program's settings as
    // they were.
    CheckWindow(header, dosPath);
    StoreHeader(program, header);
    program.session.fileTag = tag;
    if (headerOnly) {
      file.Close();
      return LoadResult::Loaded;
    }
    const std::int16_t lines = ReadCount(file, kLineCapacity, dosPath, "line count");
    program.loaded.lines = lines;
    // A template has a line count but no body; its name tables are filled later by
    // ApplyLoadedSettings.
    if (tag == kDrawingTag) ReadBody(program, file, dosPath, lines);
    file.Close();
    return LoadResult::Loaded;
  });
}

// The order matters: corrections come first, then the mode's colours and the counters, and only
// then the view coefficients and the repaint, which thus find settled values.
void ApplyLoadedSettings(Program& program) {
  StateTable& s = program.state;
  ViewState& v = program.view;
  DrawingDatabase& d = program.drawing;
  GraphicsCursor& cursor = program.cursor;
  const int mode = program.session.displayMode;

  v.table(view::degToRad) = kDegreesToRadians;
  // Copies four neighbouring entries of the view table starting at windowX1, so it relies on the
  // window's corners having consecutive indexes.
  for (int i = 1; i <= 4; ++i) v.windowCopy(i) = v.table(view::windowX1 + i - 1);

  if (s(slot::axesShown) != 1 && s(slot::axesShown) != 2) s(slot::axesShown) = 1;
  program.loaded.slot13 = Within(program.loaded.slot13, 100, 20000, 12000);
  program.loaded.slot14 = Within(program.loaded.slot14, 100, 20000, 7000);
  v.zoomLevel = Within(v.zoomLevel, 1, 8, 8);
  s(slot::slot12) = Within(s(slot::slot12), 0, 1, 0);
  s(slot::slot45) = Within(s(slot::slot45), 0, 2000, 1000);
  v.keptSetting = Within(v.keptSetting, -25, 250, 50);

  // HeaderOf reads these slots from the state table, so without this step a save would write the
  // values from before the load.
  s(slot::slot13) = program.loaded.slot13;
  s(slot::slot14) = program.loaded.slot14;
  if (s(slot::unitStep) == 15) s(slot::unitStep) = 12;

  // ReadBody did not run for a template, so the tables may still hold another drawing's names.
  // This test must precede the change of the file tag below.
  if (program.session.fileTag == kTemplateTag) {
    d.nameGrid.Fill(kEmptyName);
    d.nameList.Fill(kEmptyName);
  }

  if (ColourScreen(mode)) v.inkColour = 15;
  if (BlackAndWhiteScreen(mode)) {
    v.inkColour = 1;
    // Overrides the colours read from the file, so a later save writes these values unless they
    // have been changed since.
    s(slot::backgroundColour) = 0;
    s(slot::lineColour) = 1;
  }
  program.session.fileTag = kDrawingTag;  // what the next save writes

  // Without an image the counters return to 1, which makes the tables empty whatever counts were
  // loaded. The zoom level and group number from the file are overridden too.
  if (d.hasImage == 0) {
    cursor.anchor = Point3{};
    cursor.position = Point3{};
    s(slot::groupNumber) = 1;
    cursor.anchorScreen = Point3{};
    cursor.screenPosition = Point3{};
    v.zoomLevel = 8;
    d.nextPoint = d.nextLine = d.nextAuxRow = 1;
  } else {
    // The counters name the next free entry: 12 points loaded make nextPoint 13, and SaveDrawing
    // subtracts the 1 again.
    d.nextPoint = std::int16_t(program.loaded.points + 1);
    d.nextLine = std::int16_t(program.loaded.lines + 1);
    d.nextAuxRow = std::int16_t(program.loaded.auxRows + 1);
  }

  PrintAt(program, 1, 1, std::string(80, ' '));

  FillPaletteValues(mode, v.paletteValues);
  if (ColourScreen(mode)) ApplyDrawingPalette(program);
  // The colours menu offers PREVIOUS there instead of colour bars it cannot show.
  if (BlackAndWhiteScreen(mode)) program.labels(21, 5) = "PREVIOUS";

  v.spaceAxes.Clear();
  // Row k gets the two ends of axis k, the first in columns 1 to 3 and the second in 4 to 6: row 2
  // has -5000 in column 2 and 5000 in column 5.
  for (int k = 1; k <= 3; ++k) {
    v.spaceAxes(k, k) = -5000;
    v.spaceAxes(k, k + 3) = 5000;
  }

  s(slot::selectionState) = 1;
  s(slot::slot67) = 1;
  s(slot::screenActive) = 1;
  s(slot::memoryFull) = 0;
  if (s(slot::groupNumber) == 0) s(slot::groupNumber) = 1;

  ComputeViewCoefficients(program);
  FullRefresh(program);

  EvaluateCapacity(d, s);
  // The counter is one ahead of the rows, so the slot is set from 1000 stored rows on: 999 rows
  // give 1000 and leave it alone.
  if (d.nextAuxRow > 1000) s(slot::slot63) = 1;

  s(slot::savedTurnAngle) = s(slot::turnAngle);
  s(slot::savedTipAngle) = s(slot::tipAngle);
  if (s(slot::slot3) == 0) s(slot::slot3) = 15;
  s(slot::scaleAxis) = 1;
  s(slot::cursorMode) = 0;
  s(slot::slot64) = 500;
  s(slot::slot65) = 1;
  s(slot::slot72) = 250;
  s(slot::slot81) = 360;
  s(slot::slot82) = 12;
  s(slot::slot83) = 0;
}

std::string BuildSavePath(const std::string& directory, const std::string& name) {
  return DirectoryPrefix(directory) + name + kDrawingExtension;
}

void SaveDrawing(Program& program) {
  const std::string& name = program.session.drawingName;
  DosFile file = program.pc.Files().OpenReplace(BuildSavePath(program.session.drawingDirectory, name));
  ClearStatusLine(program);
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, "Saving: " + name);

  const DrawingDatabase& d = program.drawing;
  // Every way into the drawing screen sets the file tag to the drawing tag;
  // written as the constant so that a save can never produce a template.
  file.WriteString(kDrawingTag);
  WriteHeader(file, HeaderOf(program));
  // An empty drawing has nextLine 1, which gives a count of 0 and no records.
  const int lines = d.nextLine - 1;
  file.WriteInt16(std::int16_t(lines));
  // Ends and attributes alternate line by line, as ReadBody expects; writing one whole table after
  // the other would break the format.
  for (int k = 1; k <= lines; ++k) {
    for (int f = 1; f <= kLineEndFields; ++f) file.WriteInt16(d.lineEnds(k, f));
    for (int f = 1; f <= kLineAttrFields; ++f) file.WriteInt16(d.lineAttrs(k, f));
  }
  const int points = d.nextPoint - 1;
  file.WriteInt16(std::int16_t(points));
  for (int k = 1; k <= points; ++k) {
    for (int f = 1; f <= kPointFields; ++f) file.WriteInt16(d.points(k, f));
  }
  const int rows = d.nextAuxRow - 1;
  file.WriteInt16(std::int16_t(rows));
  for (int k = 1; k <= rows; ++k) {
    for (int f = 1; f <= kAuxRowFields; ++f) file.WriteInt16(d.auxRows(k, f));
  }
  // All 100 and then all 20 names are written, empty ones included, because the file has no count
  // for them and the reader expects exactly that many.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) file.WriteString(d.nameGrid(i, j));
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) file.WriteString(d.nameList(i, j));
  }
  // Closed before the message, so that a failure up to here cannot be followed by a report of
  // success.
  file.Close();

  ClearStatusLine(program);
  PrintAt(program, 1, 1, name + " has been saved." + program.session.messageSuffix);
  program.state(slot::messagePending) = 1;
  WaitKey(program.pc, program.state);
}

}  // namespace korvane
