/*
 * Tests the saving, loading and correcting of drawing and template files against a byte layout
 * encoded here independently, so that a mistake shared by writer and reader still shows. Sample
 * describes a file by its fields, and its bytes go through Load, or through Open when the loaded
 * settings must be applied as well. The saving tests fill a program's tables directly, save, and
 * compare the bytes at fixed offsets. Damaged files are made by patching or cutting an encoded
 * Sample, and FailureOf turns the thrown error into a value to compare. The display mode has to be
 * set up before a load, and a key must be queued wherever a message waits for one, because an
 * empty key queue ends the run.
 */
#include "files/drawing_file.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "files/template_file.h"
#include "shell/error_handler.h"
#include "support/harness.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using testing::Harness;
namespace fs = std::filesystem;

// ------------------------------------------------------------ the format, written out here

struct Encoder {
  std::string bytes;
  // Appends two bytes, low byte first, after narrowing to 16 bits in two's complement. So -1
  // becomes FF FF and 3101 (0x0C1D) becomes 1D 0C. It returns the encoder, so calls can be chained
  // in file order.
  Encoder& I(int value) {
    const auto bits = uint16_t(int16_t(value));
    bytes += char(bits & 0xFF);
    bytes += char(bits >> 8);
    return *this;
  }
  // Writes the float's own bit pattern, lowest byte first, with no rounding: 0.75f is 0x3F400000
  // and becomes 00 00 40 3F. NaN and infinity pass through the same way.
  Encoder& R(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes += char((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  // A string is a 16-bit length followed by its raw bytes, with no terminator. An empty string
  // still takes two bytes, and "[]" takes four.
  Encoder& S(const std::string& text) {
    I(int(text.size()));
    bytes += text;
    return *this;
  }
};

// The bytes go through uint8_t because a plain char may be signed, and a sign-extended low byte
// would overwrite the high one. The cast back to int16_t restores negative values, so FF FF reads
// as -1. An offset beyond the data makes at() throw instead of reading stray memory.
int16_t Int16At(const std::string& bytes, size_t offset) {
  return int16_t(uint16_t(uint8_t(bytes.at(offset)) | (uint8_t(bytes.at(offset + 1)) << 8)));
}

// Rebuilds the bit pattern from four bytes, lowest first, so that comparisons with the expected
// float can be exact.
float RealAt(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(bytes.at(offset + i))) << (8 * i);
  return std::bit_cast<float>(bits);
}

// Overwrites two bytes in place, so the length of the data and the offsets of the fields behind it
// stay as they were.
void Put16(std::string& bytes, size_t offset, int value) {
  const auto bits = uint16_t(int16_t(value));
  bytes.at(offset) = char(bits & 0xFF);
  bytes.at(offset + 1) = char(bits >> 8);
}

// Replaces the four bytes of a float in place; the loader tests use it to plant equal, NaN or
// infinite window corners.
void PutReal(std::string& bytes, size_t offset, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = char((bits >> (8 * i)) & 0xFF);
}

using LineRecord = std::array<int16_t, 7>;  // first point, second point, five attributes
using PointRecord = std::array<int16_t, 3>;
using RowRecord = std::array<int16_t, 6>;

// A drawing file described field by field, in range everywhere, so that
// loading it changes none of its values.
struct Sample {
  // The six characters of this tag put the first header field at offset 8, which the offset
  // constants below rely on. A Sample given the 11-character template tag has its later fields 5
  // bytes further on.
  std::string tag = "VER5-0";
  // In the order x1, y1, x2, y2. The fractions .5 and .25 are exact in binary, so the loaded
  // values can be compared with EXPECT_EQ.
  float window[4] = {-2000.5f, -1500.0f, 2500.0f, 1800.25f};
  int background = 3, axesShown = 2, reserved = 0, slot12 = 1, slot13 = 15000, slot14 = 9000, slot42 = 777;
  std::array<int, 15> palette = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 9};
  int anchor[3] = {100, -200, 300};
  int position[3] = {-400, 500, -600};
  // hasImage has to be 1 for the lines, points and rows to survive ApplyLoadedSettings; with 0
  // that call starts an empty drawing.
  int lineColour = 4, keyPlane = 2, turn = 45, tip = -20, degreeStep = 5, unitStep = 50, zoom = 5, hasImage = 1,
      moveUnit = 100;
  float scaleFactor = 0.75f;
  int lineStyle = 0x0F0F, slot45 = 1500, keptSetting = 100, groupNumber = 3;
  // The first two numbers of a record are point numbers counted from 1. The last line ends at
  // point 6, the number of points below, so lowering the point count by one is enough to make this
  // file invalid.
  std::vector<LineRecord> lines = {{1, 2, 5, -1, 1, 0, 0}, {3, 4, 6, 0x00FF, 1, 7, 8}, {5, 6, 7, -1, 1, 0, 0}};
  std::vector<PointRecord> points = {{-1000, 0, 0}, {1000, 0, 0},   {0, -1000, 0},
                                     {0, 1000, 0},  {0, 0, -1000},  {7000, -7000, 6999}};
  std::vector<RowRecord> rows = {{1, 2, 3, 0, 3, 9}, {4, 5, 0, 0, 2, -1}};
  std::array<std::string, 120> names = SampleNames();
  bool body = true;  // false: the file ends after the line count, as a template does

  // Names are N1 to N120 except for three special ones: an empty name, one with bytes above 127,
  // and the placeholder "[]". Counted from 0, index 7 lands in nameGrid(1, 8), index 33 in
  // nameGrid(4, 4) and index 119 in nameList(2, 10).
  static std::array<std::string, 120> SampleNames() {
    std::array<std::string, 120> n;
    for (int k = 0; k < 120; ++k) n[size_t(k)] = "N" + std::to_string(k + 1);
    n[7] = "";
    n[33] = "\xB0\xDB box";
    n[119] = "[]";
    return n;
  }

  // Writes the fields in file order. With the six-character tag the header takes bytes 8 to 117,
  // the line count stands at 118 and the line records start at 120.
  std::string Encode() const {
    Encoder e;
    e.S(tag);
    for (float w : window) e.R(w);
    e.I(background).I(axesShown).I(reserved).I(slot12).I(slot13).I(slot14).I(slot42);
    for (int p : palette) e.I(p);
    for (int a : anchor) e.I(a);
    for (int p : position) e.I(p);
    e.I(lineColour).I(keyPlane).I(turn).I(tip).I(degreeStep).I(unitStep).I(zoom).I(hasImage).I(moveUnit);
    e.R(scaleFactor);
    // The four 2s are constants of the format rather than fields of the sample; SaveDrawing is
    // expected to write the same values at offsets 104 to 110.
    e.I(lineStyle).I(2).I(2).I(2).I(2).I(slot45).I(keptSetting).I(groupNumber);
    e.I(int(lines.size()));
    // A template stops right after its line count, so the point count, the row count and the names
    // are left out altogether, not written as zeros.
    if (!body) return e.bytes;
    for (const auto& l : lines)
      for (int16_t v : l) e.I(v);
    e.I(int(points.size()));
    for (const auto& p : points)
      for (int16_t v : p) e.I(v);
    e.I(int(rows.size()));
    for (const auto& r : rows)
      for (int16_t v : r) e.I(v);
    for (const auto& n : names) e.S(n);
    return e.bytes;
  }
};

// Offsets in a drawing file (tag length 6); a template's are 5 greater.
constexpr size_t kBackgroundAt = 24, kAxesAt = 26, kSlot12At = 30, kSlot13At = 32, kSlot14At = 34, kUnitStepAt = 90,
                 kZoomAt = 92, kHasImageAt = 94, kSlot45At = 112, kKeptAt = 114, kGroupAt = 116, kLinesAt = 118,
                 kFirstLineAt = 120;

// ------------------------------------------------------------ running the loader

void EnterDrawingScreen(Harness& pc, int displayMode) {
  // The mode is stored first because SetUpDrawingScreen is given nothing but the program and so
  // has to find it there.
  pc.program().session.displayMode = int16_t(displayMode);
  SetUpDrawingScreen(pc.program());
}

// The host file behind the DOS name "B:PLAN.KVN". A save under the session name PLAN ends up here
// too, so saving and loading tests can share this path.
fs::path DrawingFile(Harness& pc) { return pc.folder() / "drawings" / "PLAN.KVN"; }

// Writes the bytes over whatever an earlier call left there, then loads them. This lets one
// Harness go through many damaged versions of a file.
LoadResult Load(Harness& pc, const std::string& bytes, bool headerOnly = false) {
  testing::WriteFile(DrawingFile(pc), bytes);
  return LoadDrawing(pc.program(), "B:PLAN.KVN", headerOnly);
}

// Loads a whole drawing and applies its settings, as entering the drawing screen does.
void Open(Harness& pc, const std::string& bytes) {
  // ASSERT_EQ leaves only this function when it fails, and it needs a void return type. A caller
  // therefore continues after a failed load, and its own checks will fail as well.
  ASSERT_EQ(Load(pc, bytes), LoadResult::Loaded);
  ApplyLoadedSettings(pc.program());
}

// What the error handler is told about an error: its kind and the place where it arose.
struct Failure {
  ErrorKind kind;
  FailurePlace place;
};

// Runs the operation and returns its error as a value, or nothing if it finished. Handlers are
// tried in order, so PlacedError comes first to keep its place; a plain ProgramError is reported
// as Elsewhere. Exceptions of other types pass through and fail the test.
std::optional<Failure> FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const PlacedError& error) {
    return Failure{error.Kind(), error.Where()};
  } catch (const platform::ProgramError& error) {
    return Failure{error.Kind(), FailurePlace::Elsewhere};
  }
  return std::nullopt;
}

// Lists the names directly inside the folder, without descending. Comparing the whole set shows up
// a leftover temporary file as well as a lost one, and the set makes the order of the directory
// listing irrelevant.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Pads an expected row to the full 80 columns, so that text left behind a message makes the
// comparison fail.
std::string Blank(int n) { return std::string(size_t(n), ' '); }

// What a sample's values must look like in the program once loaded.
void ExpectSampleLoaded(const Program& p, const Sample& s, const std::string& label) {
  // Expects a program on which ApplyLoadedSettings has already run. The background colour and the
  // colour of new lines are not compared here, because they depend on the display mode as well as
  // on the file.
  const StateTable& st = p.state;
  EXPECT_EQ(p.view.table(view::windowX1), s.window[0]) << label;
  EXPECT_EQ(p.view.table(view::windowY1), s.window[1]) << label;
  EXPECT_EQ(p.view.table(view::windowX2), s.window[2]) << label;
  EXPECT_EQ(p.view.table(view::windowY2), s.window[3]) << label;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.view.windowCopy(i), s.window[i - 1]) << label;
  EXPECT_EQ(st(slot::axesShown), s.axesShown) << label;
  EXPECT_EQ(st(slot::slot12), s.slot12) << label;
  EXPECT_EQ(st(slot::slot13), s.slot13) << label;
  EXPECT_EQ(st(slot::slot14), s.slot14) << label;
  EXPECT_EQ(st(slot::slot42), s.slot42) << label;
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(p.view.paletteMap(k), s.palette[size_t(k - 1)]) << label << " palette " << k;
  EXPECT_EQ(p.cursor.anchor, (Point3{int16_t(s.anchor[0]), int16_t(s.anchor[1]), int16_t(s.anchor[2])})) << label;
  EXPECT_EQ(p.cursor.position, (Point3{int16_t(s.position[0]), int16_t(s.position[1]), int16_t(s.position[2])}))
      << label;
  EXPECT_EQ(st(slot::keyPlane), s.keyPlane) << label;
  EXPECT_EQ(st(slot::turnAngle), s.turn) << label;
  EXPECT_EQ(st(slot::tipAngle), s.tip) << label;
  // The saved angles have no field of their own in the file; after loading they must equal the
  // turn and tip angles.
  EXPECT_EQ(st(slot::savedTurnAngle), s.turn) << label;
  EXPECT_EQ(st(slot::savedTipAngle), s.tip) << label;
  EXPECT_EQ(st(slot::degreeStep), s.degreeStep) << label;
  EXPECT_EQ(st(slot::unitStep), s.unitStep) << label;
  EXPECT_EQ(p.view.zoomLevel, s.zoom) << label;
  EXPECT_EQ(p.drawing.hasImage, s.hasImage) << label;
  EXPECT_EQ(st(slot::moveUnit), s.moveUnit) << label;
  EXPECT_EQ(p.view.table(view::scaleFactor), s.scaleFactor) << label;
  EXPECT_EQ(st(slot::lineStyle), s.lineStyle) << label;
  EXPECT_EQ(st(slot::slot45), s.slot45) << label;
  EXPECT_EQ(p.view.keptSetting, s.keptSetting) << label;
  EXPECT_EQ(st(slot::groupNumber), s.groupNumber) << label;

  const DrawingDatabase& d = p.drawing;
  // The next-numbers point at the first free entry, one past the last used one: three lines give
  // nextLine 4, and an empty table gives 1.
  EXPECT_EQ(d.nextLine, int(s.lines.size()) + 1) << label;
  EXPECT_EQ(d.nextPoint, int(s.points.size()) + 1) << label;
  EXPECT_EQ(d.nextAuxRow, int(s.rows.size()) + 1) << label;
  for (size_t k = 0; k < s.lines.size(); ++k) {
    // The seven numbers of a record are split between two tables: the first two go to lineEnds and
    // the other five to lineAttrs. The tables count from 1, the sample's arrays from 0.
    for (int f = 0; f < 2; ++f) EXPECT_EQ(d.lineEnds(int(k) + 1, f + 1), s.lines[k][size_t(f)]) << label;
    for (int f = 0; f < 5; ++f) EXPECT_EQ(d.lineAttrs(int(k) + 1, f + 1), s.lines[k][size_t(f + 2)]) << label;
  }
  for (size_t k = 0; k < s.points.size(); ++k)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(d.points(int(k) + 1, f + 1), s.points[k][size_t(f)]) << label;
  for (size_t k = 0; k < s.rows.size(); ++k)
    for (int f = 0; f < 6; ++f) EXPECT_EQ(d.auxRows(int(k) + 1, f + 1), s.rows[k][size_t(f)]) << label;
  // The first 100 names fill the 10 by 10 grid row by row and the last 20 fill the 2 by 10 list.
  // Grid entry (3, 4) is names[23], and list entry (2, 1) is names[110].
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.nameGrid(i, j), s.names[size_t((i - 1) * 10 + j - 1)]) << label;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.nameList(i, j), s.names[size_t(100 + (i - 1) * 10 + j - 1)]) << label;
}

// ------------------------------------------------------------ the save path

TEST(BuildSavePath, ADriveTakesNoSeparator) {
  // Of these directories only "B:", which ends in a colon, is joined without a backslash. "A" has
  // no colon and counts as a directory, and "C:\" receives a second backslash although it already
  // ends in one.
  const struct {
    const char* directory;
    const char* expected;
  } cases[] = {
      {"B:", "B:NAME.KVN"},
      {"C:\\PLANS", "C:\\PLANS\\NAME.KVN"},
      {"C:\\", "C:\\\\NAME.KVN"},
      {"A", "A\\NAME.KVN"},
      {"C:\\A\\B", "C:\\A\\B\\NAME.KVN"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildSavePath(c.directory, "NAME"), c.expected) << c.directory;
}

// ------------------------------------------------------------ saving

// A program holding a drawing of three lines, built directly in the tables.
void BuildSmallDrawing(Program& p) {
  // Sets the header values by hand and adds the lines through AddLine, so the tests see tables
  // filled the way drawing fills them. The result is three lines with six points, one auxiliary
  // row and three changed names.
  ViewTable& t = p.view.table;
  StateTable& s = p.state;
  t(view::windowX1) = -2000.5f;
  t(view::windowY1) = -1500.0f;
  t(view::windowX2) = 2500.0f;
  t(view::windowY2) = 1800.25f;
  t(view::scaleFactor) = 0.75f;
  s(slot::backgroundColour) = 3;
  s(slot::axesShown) = 2;
  s(slot::slot12) = 1;
  s(slot::slot13) = 15000;
  s(slot::slot14) = 9000;
  s(slot::slot42) = 777;
  for (int k = 1; k <= 15; ++k) p.view.paletteMap(k) = int16_t(40 + k);
  p.cursor.anchor = {100, -200, 300};
  p.cursor.position = {-400, 500, -600};
  s(slot::keyPlane) = 2;
  s(slot::turnAngle) = 45;
  s(slot::tipAngle) = -20;
  s(slot::degreeStep) = 5;
  s(slot::unitStep) = 50;
  p.view.zoomLevel = 5;
  s(slot::moveUnit) = 100;
  s(slot::slot45) = 1500;
  // This is the lowest value ApplyLoadedSettings accepts; with -26 the round trip would come back
  // with 50.
  p.view.keptSetting = -25;
  s(slot::groupNumber) = 3;
  const int16_t colours[3] = {5, 6, 7};
  const int16_t styles[3] = {-1, 0x00FF, 0x0F0F};
  // AddLine takes colour and style from the state, so both are set before the call. The first pass
  // adds a line from (1000, 0, -1000) to (-1000, 1000, 7000). No points are shared, so the lines
  // end at points 1 and 2, 3 and 4, 5 and 6.
  for (int k = 0; k < 3; ++k) {
    s(slot::lineColour) = colours[k];
    s(slot::lineStyle) = styles[k];
    const int16_t c = int16_t(1000 * (k + 1));
    AddLine(p.drawing, s, {c, 0, int16_t(-c)}, {int16_t(-c), c, 7000}, {}, {});
  }
  // The colour for new lines now differs from the colours of the three lines, so a mix-up of the
  // header field with a line's attribute would show. The line style stays at the last one set,
  // 0x0F0F, which is what the header must contain.
  s(slot::lineColour) = 4;
  p.drawing.lineAttrs(2, 4) = 9;
  p.drawing.lineAttrs(2, 5) = -3;
  // The row is written straight into the table, so nextAuxRow has to be raised by hand; left at 1,
  // the table would count as empty and the row would not be saved. Fields 3 and 4 are not touched
  // and are expected as 0 in the file.
  p.drawing.auxRows(1, 1) = 1;
  p.drawing.auxRows(1, 2) = 6;
  p.drawing.auxRows(1, 5) = 2;
  p.drawing.auxRows(1, 6) = 44;
  p.drawing.nextAuxRow = 2;
  p.drawing.nameGrid(1, 2) = "SECOND";
  p.drawing.nameGrid(10, 10) = "";
  p.drawing.nameList(2, 1) = "\xB0\xDB";
  // The tag becomes the start of the saved file and the drawing name decides where it goes, so
  // both must be set before SaveDrawing.
  p.session.fileTag = kDrawingTag;
  p.session.drawingName = "PLAN";
}

TEST(SaveDrawing, AnEmptyDrawingIsTheHeaderZeroCountsAndTheNames) {
  // The one queued key answers the "Press a key" at the end of the save.
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  p.session.drawingName = "EMPTY";
  p.session.fileTag = kDrawingTag;
  SaveDrawing(p);
  const std::string bytes = testing::ReadFile(pc.folder() / "drawings" / "EMPTY.KVN");
  // Tag and header, then L, P and A, then 120 names of 2 + 2 bytes.
  ASSERT_EQ(bytes.size(), 2u + 6 + 110 + 2 + 2 + 2 + 120 * 4);
  // The length is passed explicitly because the zero byte of the length field would otherwise end
  // the string after one character.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\x00VER5-0", 8));
  // Six zero bytes are the three 16-bit counts. With the 120 names of four bytes they make 486
  // bytes from offset 118 on, for a file of 604.
  std::string tail(6, '\0');
  for (int k = 0; k < 120; ++k) tail += std::string("\x02\x00[]", 4);
  EXPECT_EQ(bytes.substr(kLinesAt), tail);
}

TEST(SaveDrawing, WritesEveryFieldAtItsOffset) {
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  BuildSmallDrawing(p);
  SaveDrawing(p);
  const std::string b = testing::ReadFile(DrawingFile(pc));
  // The tables lie back to back: 3 line records of 14 bytes, the point count, 6 points of 6 bytes,
  // the row count and 1 row of 12 bytes. From 120 that gives 120 + 42 + 2 + 36 + 2 + 12 = 214.
  const size_t namesAt = kFirstLineAt + 3 * 14 + 2 + 6 * 6 + 2 + 1 * 12;
  // Names vary in length, so their total is added up from the tables: 118 names of 4 bytes,
  // "SECOND" with 8 and the empty one with 2 make 482, and the file is 696 bytes long.
  size_t namesSize = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) namesSize += 2 + p.drawing.nameGrid(i, j).size();
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) namesSize += 2 + p.drawing.nameList(i, j).size();
  ASSERT_EQ(b.size(), namesAt + namesSize);

  EXPECT_EQ(b.substr(0, 8), std::string("\x06\x00VER5-0", 8));
  const struct {
    size_t offset;
    float value;
  } reals[] = {{8, -2000.5f}, {12, -1500.0f}, {16, 2500.0f}, {20, 1800.25f}, {98, 0.75f}};
  for (const auto& r : reals) EXPECT_EQ(RealAt(b, r.offset), r.value) << "offset " << r.offset;
  // Header integers as offset and value. Offset 94 must hold 1 although BuildSmallDrawing does not
  // set hasImage itself, and the four 2s from 104 on are constants of the format.
  std::vector<std::pair<size_t, int>> ints = {
      {24, 3},    {26, 2},     {28, 0},    {30, 1},    {32, 15000}, {34, 9000}, {36, 777},  {68, 100},
      {70, -200}, {72, 300},   {74, -400}, {76, 500},  {78, -600},  {80, 4},    {82, 2},    {84, 45},
      {86, -20},  {88, 5},     {90, 50},   {92, 5},    {94, 1},     {96, 100},  {102, 0x0F0F},
      {104, 2},   {106, 2},    {108, 2},   {110, 2},   {112, 1500}, {114, -25}, {116, 3},   {118, 3},
  };
  for (int k = 1; k <= 15; ++k) ints.push_back({38 + 2 * (k - 1), 40 + k});
  // Line records: ends, colour, style, three reserved attributes.
  const int lineRecords[3][7] = {{1, 2, 5, -1, 1, 0, 0}, {3, 4, 6, 0x00FF, 1, 9, -3}, {5, 6, 7, 0x0F0F, 1, 0, 0}};
  // Field f of line k, both counted from 0, lies at 120 + 14k + 2f. The 9 set as attribute 4 of
  // the second line is field 5 of its record, at 120 + 14 + 10 = 144.
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 7; ++f) ints.push_back({kFirstLineAt + 14 * k + 2 * f, lineRecords[k][f]});
  const size_t pointsAt = kFirstLineAt + 3 * 14;
  ints.push_back({pointsAt, 6});
  for (int k = 0; k < 3; ++k) {
    const int c = 1000 * (k + 1);
    const int first[3] = {c, 0, -c}, second[3] = {-c, c, 7000};
    for (int f = 0; f < 3; ++f) {
      // The two points of a line are stored one after the other, 12 bytes per line. For the second
      // line the first point starts at 162 + 2 + 12 = 176 and the second at 182.
      ints.push_back({pointsAt + 2 + 12 * k + 2 * f, first[f]});
      ints.push_back({pointsAt + 2 + 12 * k + 6 + 2 * f, second[f]});
    }
  }
  const size_t rowsAt = pointsAt + 2 + 36;
  ints.push_back({rowsAt, 1});
  const int row[6] = {1, 6, 0, 0, 2, 44};
  for (int f = 0; f < 6; ++f) ints.push_back({rowsAt + 2 + 2 * f, row[f]});
  for (const auto& [offset, value] : ints) EXPECT_EQ(Int16At(b, offset), value) << "offset " << offset;

  // The names in order, second index fastest.
  Encoder names;
  // The expected names are encoded again from literals instead of being read from the tables, so a
  // save that wrote them in column order would put "SECOND" in the wrong place and fail.
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) names.S(i == 1 && j == 2 ? "SECOND" : i == 10 && j == 10 ? "" : "[]");
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) names.S(i == 2 && j == 1 ? "\xB0\xDB" : "[]");
  EXPECT_EQ(b.substr(namesAt), names.bytes);
}

TEST(SaveDrawing, ShowsSavingThenSavedAndWaitsForAKey) {
  for (int mode : {1, 3}) {
    Harness pc("");  // no key: the wait ends the run with the message still shown
    EnterDrawingScreen(pc, mode);
    Program& p = pc.program();
    BuildSmallDrawing(p);
    pc.screen().SetColour(4);
    EXPECT_THROW(SaveDrawing(p), platform::ProgramEnd);
    EXPECT_EQ(pc.Row(1), "PLAN has been saved. Press a key." + Blank(80 - 33)) << mode;
    // The flag is set while the message is on the screen; the second half of the test checks that
    // it returns to 0 once a key has cleared the row.
    EXPECT_EQ(p.state(slot::messagePending), 1) << mode;
    // The message is written in colour 15 whatever colour was set before.
    const uint8_t* pixels = pc.screen().VisiblePixels();
    std::set<int> colours;
    // Scans the area of the 33 message characters, 8 pixels wide each, so 264 pixels on every scan
    // line of the first text row. The pixel array holds one byte per pixel and 640 per line. Only
    // background 0 and text colour 15 may appear.
    for (int y = 0; y < pc.screen().Info().cellHeight; ++y)
      for (int x = 0; x < 8 * 33; ++x) colours.insert(pixels[y * 640 + x]);
    EXPECT_EQ(colours, (std::set<int>{0, 15})) << mode;
    // The file is complete before the wait.
    EXPECT_EQ(Int16At(testing::ReadFile(DrawingFile(pc)), kLinesAt), 3) << mode;
  }
  // The same save with a key queued returns normally and leaves row 1 blank.
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  BuildSmallDrawing(pc.program());
  SaveDrawing(pc.program());
  EXPECT_EQ(pc.Row(1), Blank(80));
  EXPECT_EQ(pc.program().state(slot::messagePending), 0);
}

TEST(SaveDrawing, AFailedSaveLeavesTheOldFileAndNothingElse) {
  const struct {
    ErrorKind kind;
    bool half;  // fail half way, or at the first byte
  } faults[] = {{ErrorKind::DiskFull, true}, {ErrorKind::WriteProtected, false}, {ErrorKind::MediaError, true}};
  const std::optional<std::string> olds[] = {std::string("an older drawing of some other size"), std::nullopt};
  for (const auto& f : faults) {
    for (const auto& old : olds) {
      const std::string label = std::to_string(int(f.kind)) + (old ? " over an old file" : " without a file");
      // A first, undisturbed save of the same drawing measures the file, so that the fault can be
      // placed half way: 696 bytes give a failure after 348. The size follows the format by itself
      // if that changes.
      Harness measure("x");
      EnterDrawingScreen(measure, 1);
      BuildSmallDrawing(measure.program());
      SaveDrawing(measure.program());
      const uint64_t size = testing::ReadFile(DrawingFile(measure)).size();

      Harness pc("x");
      EnterDrawingScreen(pc, 1);
      BuildSmallDrawing(pc.program());
      if (old) testing::WriteFile(DrawingFile(pc), *old);
      pc.files().InjectFault(platform::DosFiles::Step::Write, f.kind, f.half ? size / 2 : 0);
      const auto failure = FailureOf([&] { SaveDrawing(pc.program()); });
      ASSERT_TRUE(failure) << label;
      EXPECT_EQ(failure->kind, f.kind) << label;
      // An old file must keep its exact bytes, and without one the folder must stay empty.
      // Checking the folder's contents also catches a partly written file left under another name.
      if (old) {
        EXPECT_EQ(testing::ReadFile(DrawingFile(pc)), *old) << label;
        EXPECT_EQ(Entries(pc.folder() / "drawings"), (std::set<std::string>{"PLAN.KVN"})) << label;
      } else {
        EXPECT_TRUE(Entries(pc.folder() / "drawings").empty()) << label;
      }
    }
  }
}

TEST(SaveDrawing, ALongerOldFileLeavesNoTail) {
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  BuildSmallDrawing(pc.program());
  // The old file is far longer than the 696 bytes of the new one, so a save that wrote over it
  // without shortening it would leave Z characters behind. The comparison is with a save into a
  // folder that held no such file.
  testing::WriteFile(DrawingFile(pc), std::string(5000, 'Z'));
  SaveDrawing(pc.program());
  Harness fresh("x");
  EnterDrawingScreen(fresh, 1);
  BuildSmallDrawing(fresh.program());
  SaveDrawing(fresh.program());
  EXPECT_EQ(testing::ReadFile(DrawingFile(pc)), testing::ReadFile(DrawingFile(fresh)));
}

// ------------------------------------------------------------ loading

TEST(LoadDrawing, SaveThenLoadGivesBackTheDrawing) {
  Harness source("x");
  EnterDrawingScreen(source, 1);
  Program& a = source.program();
  BuildSmallDrawing(a);
  SaveDrawing(a);

  // The bytes go into a second program, so no value can come from the one that saved them. No key
  // is queued, as loading a good drawing must not wait for one.
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Open(pc, testing::ReadFile(DrawingFile(source)));
  const Program& b = pc.program();
  EXPECT_EQ(b.drawing.points, a.drawing.points);
  EXPECT_EQ(b.drawing.lineEnds, a.drawing.lineEnds);
  EXPECT_EQ(b.drawing.lineAttrs, a.drawing.lineAttrs);
  EXPECT_EQ(b.drawing.auxRows, a.drawing.auxRows);
  EXPECT_EQ(b.drawing.nameGrid, a.drawing.nameGrid);
  EXPECT_EQ(b.drawing.nameList, a.drawing.nameList);
  EXPECT_EQ(b.drawing.nextLine, 4);
  EXPECT_EQ(b.drawing.nextPoint, 7);
  EXPECT_EQ(b.drawing.nextAuxRow, 2);
  EXPECT_EQ(b.drawing.hasImage, 1);
  EXPECT_EQ(b.cursor.anchor, a.cursor.anchor);
  EXPECT_EQ(b.cursor.position, a.cursor.position);
  EXPECT_EQ(b.view.paletteMap, a.view.paletteMap);
  for (int s : {int(view::windowX1), int(view::windowY1), int(view::windowX2), int(view::windowY2),
                int(view::scaleFactor)})
    EXPECT_EQ(b.view.table(s), a.view.table(s)) << "view slot " << s;
  for (int s : {slot::backgroundColour, slot::axesShown, slot::slot12, slot::slot13, slot::slot14, slot::slot42,
                slot::lineColour, slot::keyPlane, slot::turnAngle, slot::tipAngle, slot::degreeStep, slot::unitStep,
                slot::moveUnit, slot::lineStyle, slot::slot45, slot::groupNumber})
    EXPECT_EQ(b.state(s), a.state(s)) << "state slot " << s;
  EXPECT_EQ(b.view.zoomLevel, a.view.zoomLevel);
  EXPECT_EQ(b.view.keptSetting, a.view.keptSetting);
  // The projections are rebuilt from the points.
  EXPECT_NE(b.drawing.screenPoints(1, 1), 0);
}

TEST(LoadDrawing, ALoadedDrawingSavesBackByteForByte) {
  const Sample sample;
  Harness pc("x");
  // A colour mode is needed here: in a black and white mode the background and the new-line colour
  // are replaced after loading, and the copy would differ from the sample at offsets 24 and 80.
  EnterDrawingScreen(pc, 1);
  Open(pc, sample.Encode());
  ExpectSampleLoaded(pc.program(), sample, "sample");
  EXPECT_EQ(pc.program().session.fileTag, kDrawingTag);
  // Saving under another name keeps the loaded file apart from the copy, so the comparison cannot
  // read the original by mistake.
  pc.program().session.drawingName = "COPY";
  SaveDrawing(pc.program());
  EXPECT_EQ(testing::ReadFile(pc.folder() / "drawings" / "COPY.KVN"), sample.Encode());
}

TEST(LoadDrawing, HeaderOnlyStopsAfterTheHeader) {
  Sample sample;
  // The data ends at offset 118, so reading even the line count would fail with ReadPastEnd. The
  // values planted in the tables below show that they are left alone too.
  std::string bytes = sample.Encode().substr(0, kLinesAt);  // cut before the line count
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  p.drawing.lineEnds(1, 1) = 42;
  p.drawing.nameGrid(1, 1) = "KEPT";
  ASSERT_EQ(Load(pc, bytes, true), LoadResult::Loaded);
  EXPECT_EQ(p.state(slot::turnAngle), sample.turn);
  EXPECT_EQ(p.view.paletteMap(15), sample.palette[14]);
  // ApplyLoadedSettings has not run. Turn angle and palette are already in the program, while
  // slots 13 and 14 and the line count are looked up in p.loaded, where the load leaves them for
  // that call.
  EXPECT_EQ(p.loaded.slot13, sample.slot13);
  EXPECT_EQ(p.loaded.slot14, sample.slot14);
  EXPECT_EQ(p.loaded.lines, 0);
  EXPECT_EQ(p.session.fileTag, kDrawingTag);
  EXPECT_EQ(p.drawing.lineEnds(1, 1), 42);
  EXPECT_EQ(p.drawing.nameGrid(1, 1), "KEPT");
}

// One header field to patch: its offset, the value written there, a function that reads the result
// from the program, and the value expected after loading.
struct RangeCase {
  const char* name;
  size_t offset;
  int value;
  int (*loaded)(const Program&);
  int expected;
};

// These readers are plain functions so that the table can hold pointers to them; they also widen
// the stored number to int for the comparison.
int AxesShown(const Program& p) { return p.state(slot::axesShown); }
int Slot12(const Program& p) { return p.state(slot::slot12); }
int Slot13(const Program& p) { return p.state(slot::slot13); }
int Slot14(const Program& p) { return p.state(slot::slot14); }
int Zoom(const Program& p) { return p.view.zoomLevel; }
int Slot45(const Program& p) { return p.state(slot::slot45); }
int Kept(const Program& p) { return p.view.keptSetting; }
int UnitStep(const Program& p) { return p.state(slot::unitStep); }
int Group(const Program& p) { return p.state(slot::groupNumber); }

// Limits are tried on both sides. Accepted are 1 to 2 for axesShown, 100 to 20000 for slots 13 and
// 14, 1 to 8 for the zoom, 0 to 1 for slot 12, 0 to 2000 for slot 45 and -25 to 250 for
// keptSetting. Other values become a default, not the nearest limit: slot 13 turns 20001 into
// 12000. For unitStep 15 becomes 12 while 14 and 16 stay, and for groupNumber 0 becomes 1 while -4
// stays.
TEST(ApplyLoadedSettings, HoldsEachCheckedFieldToItsRange) {
  const RangeCase cases[] = {
      {"axesShown 0", kAxesAt, 0, AxesShown, 1},         {"axesShown 1", kAxesAt, 1, AxesShown, 1},
      {"axesShown 2", kAxesAt, 2, AxesShown, 2},         {"axesShown 3", kAxesAt, 3, AxesShown, 1},
      {"slot 13 50", kSlot13At, 50, Slot13, 12000},      {"slot 13 99", kSlot13At, 99, Slot13, 12000},
      {"slot 13 100", kSlot13At, 100, Slot13, 100},      {"slot 13 20000", kSlot13At, 20000, Slot13, 20000},
      {"slot 13 20001", kSlot13At, 20001, Slot13, 12000}, {"slot 13 -1", kSlot13At, -1, Slot13, 12000},
      {"slot 14 99", kSlot14At, 99, Slot14, 7000},       {"slot 14 100", kSlot14At, 100, Slot14, 100},
      {"slot 14 20000", kSlot14At, 20000, Slot14, 20000}, {"slot 14 20001", kSlot14At, 20001, Slot14, 7000},
      {"ZoomLevel 9", kZoomAt, 9, Zoom, 8},              {"ZoomLevel 0", kZoomAt, 0, Zoom, 8},
      {"ZoomLevel 1", kZoomAt, 1, Zoom, 1},              {"ZoomLevel 8", kZoomAt, 8, Zoom, 8},
      {"slot 12 2", kSlot12At, 2, Slot12, 0},            {"slot 12 -1", kSlot12At, -1, Slot12, 0},
      {"slot 12 0", kSlot12At, 0, Slot12, 0},            {"slot 12 1", kSlot12At, 1, Slot12, 1},
      {"slot 45 -1", kSlot45At, -1, Slot45, 1000},       {"slot 45 0", kSlot45At, 0, Slot45, 0},
      {"slot 45 2000", kSlot45At, 2000, Slot45, 2000},   {"slot 45 2001", kSlot45At, 2001, Slot45, 1000},
      {"keptSetting 300", kKeptAt, 300, Kept, 50},       {"keptSetting -25", kKeptAt, -25, Kept, -25},
      {"keptSetting -26", kKeptAt, -26, Kept, 50},       {"keptSetting 250", kKeptAt, 250, Kept, 250},
      {"keptSetting 251", kKeptAt, 251, Kept, 50},       {"unitStep 15", kUnitStepAt, 15, UnitStep, 12},
      {"unitStep 14", kUnitStepAt, 14, UnitStep, 14},    {"unitStep 16", kUnitStepAt, 16, UnitStep, 16},
      {"groupNumber 0", kGroupAt, 0, Group, 1},          {"groupNumber -4", kGroupAt, -4, Group, -4},
  };
  const std::string good = Sample().Encode();
  for (const RangeCase& c : cases) {
    // A new program for each case, so that a value accepted in one cannot pass for the result of
    // the next.
    Harness pc("");
    EnterDrawingScreen(pc, 1);
    std::string bytes = good;
    Put16(bytes, c.offset, c.value);
    Open(pc, bytes);
    EXPECT_EQ(c.loaded(pc.program()), c.expected) << c.name;
  }
}

TEST(ApplyLoadedSettings, OneHeaderWithSixFieldsOutOfRange) {
  std::string bytes = Sample().Encode();
  Put16(bytes, kAxesAt, 0);
  Put16(bytes, kSlot13At, 50);
  Put16(bytes, kZoomAt, 9);
  Put16(bytes, kSlot12At, 2);
  Put16(bytes, kSlot45At, -1);
  Put16(bytes, kKeptAt, 300);
  Harness pc("");
  // All six fields are corrected in one load, which shows that one correction does not stop or
  // disturb another. Mode 3 is used here, where the single-field cases use mode 1.
  EnterDrawingScreen(pc, 3);
  Open(pc, bytes);
  const Program& p = pc.program();
  EXPECT_EQ(p.state(slot::axesShown), 1);
  EXPECT_EQ(p.state(slot::slot13), 12000);
  EXPECT_EQ(p.view.zoomLevel, 8);
  EXPECT_EQ(p.state(slot::slot12), 0);
  EXPECT_EQ(p.state(slot::slot45), 1000);
  EXPECT_EQ(p.view.keptSetting, 50);
}

TEST(ApplyLoadedSettings, SetsTheSessionSlotsAndTheSpaceAxes) {
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // The slots get values other than the expected ones first; otherwise a slot that already
  // happened to be right would hide a missing assignment.
  p.state(slot::slot3) = 0;
  p.state(slot::selectionState) = 2;
  p.state(slot::memoryFull) = 1;
  p.state(slot::cursorMode) = 2;
  p.state(slot::scaleAxis) = 3;
  p.state(slot::screenActive) = 2;
  Open(pc, Sample().Encode());
  const struct {
    int slot, value;
  } slots[] = {{slot::slot3, 15},     {slot::scaleAxis, 1},   {slot::cursorMode, 0}, {slot::slot64, 500},
               {slot::slot65, 1},     {slot::slot72, 250},    {slot::slot81, 360},   {slot::slot82, 12},
               {slot::slot83, 0},     {slot::selectionState, 1}, {slot::slot67, 1},  {slot::screenActive, 1},
               {slot::memoryFull, 0}, {slot::slot63, 0}};
  for (const auto& s : slots) EXPECT_EQ(p.state(s.slot), s.value) << "slot " << s.slot;
  // The factor must be this rounded value. EXPECT_FLOAT_EQ allows four float steps, and pi / 180,
  // about 0.0174532925, is roughly seven steps away, so the more exact constant would fail.
  EXPECT_FLOAT_EQ(p.view.table(view::degToRad), 0.01745328f);
  for (int k = 1; k <= 3; ++k) {
    for (int f = 1; f <= 6; ++f) {
      // Row k holds the two ends of one axis, fields 1 to 3 for the first and 4 to 6 for the
      // second. Row 2 runs from (0, -5000, 0) to (0, 5000, 0).
      const int expected = f == k ? -5000 : f == k + 3 ? 5000 : 0;
      EXPECT_EQ(p.view.spaceAxes(k, f), expected) << k << "," << f;
    }
  }
  EXPECT_NE(p.view.table(view::m11), 0.0f);  // the coefficients are computed
  EXPECT_EQ(pc.Row(1), Blank(80));

  // A slot 3 already set stays.
  Harness again("");
  // Slot 3 gets its 15 only when it was 0, so this second program starts with 7 and must keep it.
  EnterDrawingScreen(again, 1);
  again.program().state(slot::slot3) = 7;
  Open(again, Sample().Encode());
  EXPECT_EQ(again.program().state(slot::slot3), 7);
}

TEST(ApplyLoadedSettings, ADrawingWithoutImageStartsEmptyAtTheOrigin) {
  Sample sample;
  sample.hasImage = 0;
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // Nonzero screen positions are planted so that the reset to the origin can be seen. The file
  // itself still has three lines, group 3 and zoom 5; because hasImage is 0 these give way to
  // empty tables, group 1 and zoom 8.
  p.cursor.screenPosition = {1, 2, 3};
  p.cursor.anchorScreen = {4, 5, 6};
  Open(pc, sample.Encode());
  EXPECT_EQ(p.drawing.nextLine, 1);
  EXPECT_EQ(p.drawing.nextPoint, 1);
  EXPECT_EQ(p.drawing.nextAuxRow, 1);
  EXPECT_EQ(p.cursor.anchor, Point3{});
  EXPECT_EQ(p.cursor.position, Point3{});
  EXPECT_EQ(p.cursor.anchorScreen, Point3{});
  EXPECT_EQ(p.cursor.screenPosition, Point3{});
  EXPECT_EQ(p.state(slot::groupNumber), 1);
  EXPECT_EQ(p.view.zoomLevel, 8);
  // A drawing file keeps its names.
  EXPECT_EQ(p.drawing.nameGrid(1, 1), "N1");
}

TEST(ApplyLoadedSettings, ATemplateStartsAnEmptyDrawingWithEmptyNames) {
  Sample sample;
  sample.tag = "TEMPLATE-V5";
  sample.hasImage = 0;
  sample.lines.clear();
  sample.body = false;
  const std::string bytes = sample.Encode();
  // A template is the 2-byte length, 11 tag characters, 110 header bytes and the 2-byte line
  // count, 125 in total.
  ASSERT_EQ(bytes.size(), 125u);
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // A template brings no names, so names of an earlier drawing would remain if ApplyLoadedSettings
  // did not reset them to "[]".
  p.drawing.nameGrid(3, 4) = "OLD";
  p.drawing.nameList(2, 10) = "OLD";
  ASSERT_EQ(Load(pc, bytes), LoadResult::Loaded);
  // Right after the load the tag still says template, and ApplyLoadedSettings needs this to tell
  // the two kinds apart. It then replaces the tag, so the session goes on as a drawing.
  EXPECT_EQ(p.session.fileTag, kTemplateTag);
  ApplyLoadedSettings(p);
  EXPECT_EQ(p.session.fileTag, kDrawingTag);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.drawing.nameGrid(i, j), "[]") << i << "," << j;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.drawing.nameList(i, j), "[]") << i << "," << j;
  EXPECT_EQ(p.drawing.nextLine, 1);
  EXPECT_EQ(p.cursor.position, Point3{});
  EXPECT_EQ(p.view.zoomLevel, 8);
  EXPECT_EQ(p.state(slot::turnAngle), sample.turn);
}

TEST(ApplyLoadedSettings, TheDisplayModeDecidesColoursAndPalette) {
  const struct {
    int mode;
    bool blackAndWhite;
  } modes[] = {{1, false}, {3, false}, {20, true}, {30, true}, {40, true}};
  const Sample sample;  // background 3, new lines 4, lines in 5, 6 and 7
  for (const auto& m : modes) {
    const std::string label = "mode " + std::to_string(m.mode);
    Harness pc("");
    EnterDrawingScreen(pc, m.mode);
    Program& p = pc.program();
    Open(pc, sample.Encode());
    EXPECT_EQ(p.view.inkColour, m.blackAndWhite ? 1 : 15) << label;
    EXPECT_EQ(p.state(slot::backgroundColour), m.blackAndWhite ? 0 : 3) << label;
    EXPECT_EQ(p.state(slot::lineColour), m.blackAndWhite ? 1 : 4) << label;
    // Lines keep their own colours 5, 6 and 7 even in black and white; only the background, the
    // ink and the colour for new lines are replaced.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.drawing.lineAttrs(k, 1), 4 + k) << label;
    EXPECT_EQ(p.labels(21, 5), m.blackAndWhite ? "PREVIOUS" : "") << label;
    if (m.blackAndWhite) continue;
    // Each attribute shows the colour its palette entry names, attribute 0 black.
    platform::Display reference(testing::Fonts());
    // A second display in the same mode is given the expected palette, and the resulting RGB
    // values are compared. This way the test needs no RGB numbers of its own.
    reference.SetMode(pc.screen().Mode());
    PaletteValues values;
    FillPaletteValues(m.mode, values);
    for (int k = 0; k <= 15; ++k) {
      const int number = k == 0 ? 0 : sample.palette[size_t(k - 1)];
      // Mode 3 takes its colours from the table of palette values, the other colour mode takes the
      // colour number directly. The table counts from 1, hence the + 1: attribute 6 has palette
      // entry 20 and uses values(21).
      if (m.mode == 3)
        reference.SetPaletteValue(k, values(number + 1));
      else
        reference.SetPaletteColourNumber(k, number);
      EXPECT_EQ(pc.screen().PaletteRgb(k), reference.PaletteRgb(k)) << label << " attribute " << k;
    }
  }
}

TEST(ApplyLoadedSettings, ALoadedDrawingCanStartFull) {
  const struct {
    // The full flags go up 100 entries before the loader's limits: memoryFull at 3000 lines of at
    // most 3100, slot 63 at 1000 rows of at most 1100. Files up to the limits must still load.
    int lines, rows, memoryFull, slot63;
  } cases[] = {{2999, 0, 0, 0}, {3000, 0, 1, 0}, {3100, 0, 1, 0}, {1, 999, 0, 0}, {1, 1000, 0, 1}, {1, 1100, 0, 1}};
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.lines) + " lines, " + std::to_string(c.rows) + " rows";
    Sample sample;
    sample.lines.clear();
    sample.points.clear();
    for (int k = 0; k < c.lines; ++k) {
      // Line k, counted from 0, joins points 2k + 1 and 2k + 2, so each line has its own pair. For
      // 3100 lines the last one ends at point 6200, which is also the most points the loader
      // accepts.
      sample.lines.push_back({int16_t(2 * k + 1), int16_t(2 * k + 2), int16_t(1 + k % 15), -1, 1, 0, 0});
      sample.points.push_back({int16_t(k), 0, 0});
      sample.points.push_back({int16_t(k), 100, 0});
    }
    sample.rows.assign(size_t(c.rows), RowRecord{1, 2, 0, 0, 2, 0});
    Harness pc("");
    EnterDrawingScreen(pc, 1);
    Open(pc, sample.Encode());
    EXPECT_EQ(pc.program().drawing.nextLine, c.lines + 1) << label;
    EXPECT_EQ(pc.program().drawing.nextPoint, 2 * c.lines + 1) << label;
    EXPECT_EQ(pc.program().state(slot::memoryFull), c.memoryFull) << label;
    EXPECT_EQ(pc.program().state(slot::slot63), c.slot63) << label;
  }
}

struct BadFile {
  const char* name;
  std::string bytes;
  std::optional<ErrorKind> kind;  // nothing: the tag is refused
};

// The length field is given separately from the tag text, so the two can disagree, as with length
// -1 and no text. Everything after the tag comes from a valid sample, which leaves the tag as the
// sole reason for a refusal.
std::string WithTag(int length, const std::string& tag) {
  Sample s;
  std::string bytes = s.Encode().substr(8);  // everything after the tag
  return Encoder().I(length).bytes + tag + bytes;
}

std::vector<BadFile> BadFiles() {
  const Sample good;
  const std::string g = good.Encode();
  // Works on a copy, so a case differs from the good file in one field and the cases do not affect
  // one another.
  auto patched = [&](size_t offset, int value) {
    std::string b = g;
    Put16(b, offset, value);
    return b;
  };
  auto realPatched = [&](size_t offset, float value) {
    std::string b = g;
    PutReal(b, offset, value);
    return b;
  };
  // With three lines, six points and two rows the point count is at 162, the row count at 200 and
  // the first name's length at 226.
  const size_t pointCountAt = kFirstLineAt + 3 * 14;
  const size_t rowCountAt = pointCountAt + 2 + 6 * 6;
  const size_t namesAt = rowCountAt + 2 + 2 * 12;
  Sample lastName = good;
  lastName.names[119] = "LAST";
  std::string pastEnd = lastName.Encode();
  // The last name, "LAST", takes six bytes with its length, so its length field starts six bytes
  // before the end. A length of 5 then asks for one byte too many, which must be reported as an
  // index error and not as ReadPastEnd.
  Put16(pastEnd, pastEnd.size() - 6, 5);  // one byte more than the file holds
  Sample tooManyLines = good;
  tooManyLines.tag = "TEMPLATE-V5";
  tooManyLines.body = false;
  std::string templateLines = tooManyLines.Encode();
  // A template's line count is 5 bytes further on, at 123. The count must be refused although no
  // line records follow it.
  Put16(templateLines, kLinesAt + 5, 3101);
  // A wrong tag or tag length is refused, while a right length with too few bytes behind it is
  // ReadPastEnd. The text file starts with "Th", read as length 26708, and is refused too. In the
  // good file P is 6, so an end of 7 is out of range, and so is the existing end 6 once P is 5.
  // Windows fail when two opposite corners agree or a corner is not finite.
  return {
      {"tag length 5", WithTag(5, "VER5-"), {}},
      {"tag length 12", WithTag(12, "TEMPLATE-V5X"), {}},
      {"tag length -1", WithTag(-1, ""), {}},
      {"tag length 0", WithTag(0, ""), {}},
      {"tag BADTAG", WithTag(6, "BADTAG"), {}},
      {"tag in lower case", WithTag(6, "ver5-0"), {}},
      {"tag TEMPLATE-V6", WithTag(11, "TEMPLATE-V6"), {}},
      {"a text file", "This is a text file, not a drawing.\r\n", {}},
      {"L 3101", patched(kLinesAt, 3101), ErrorKind::IndexOutOfRange},
      {"L -1", patched(kLinesAt, -1), ErrorKind::IndexOutOfRange},
      {"L -32768", patched(kLinesAt, -32768), ErrorKind::IndexOutOfRange},
      {"template L 3101", templateLines, ErrorKind::IndexOutOfRange},
      {"P 6201", patched(pointCountAt, 6201), ErrorKind::IndexOutOfRange},
      {"P -1", patched(pointCountAt, -1), ErrorKind::IndexOutOfRange},
      {"A 1101", patched(rowCountAt, 1101), ErrorKind::IndexOutOfRange},
      {"A -1", patched(rowCountAt, -1), ErrorKind::IndexOutOfRange},
      {"line end 0", patched(kFirstLineAt, 0), ErrorKind::IndexOutOfRange},
      {"line end P + 1", patched(kFirstLineAt + 14 + 2, 7), ErrorKind::IndexOutOfRange},
      {"line end -5", patched(kFirstLineAt + 28, -5), ErrorKind::IndexOutOfRange},
      {"P below a line end", patched(pointCountAt, 5), ErrorKind::IndexOutOfRange},
      {"name length -1", patched(namesAt, -1), ErrorKind::IndexOutOfRange},
      {"name length past the end", pastEnd, ErrorKind::IndexOutOfRange},
      {"name length 32767", patched(namesAt, 32767), ErrorKind::IndexOutOfRange},
      {"empty file", "", ErrorKind::ReadPastEnd},
      {"cut inside the tag", g.substr(0, 5), ErrorKind::ReadPastEnd},
      {"cut after the tag", g.substr(0, 8), ErrorKind::ReadPastEnd},
      {"cut after the header", g.substr(0, kLinesAt), ErrorKind::ReadPastEnd},
      {"cut in the points", g.substr(0, pointCountAt + 10), ErrorKind::ReadPastEnd},
      {"cut before the names", g.substr(0, namesAt), ErrorKind::ReadPastEnd},
      {"window x1 == x2", realPatched(16, good.window[0]), ErrorKind::InvalidArgument},
      {"window y1 == y2", realPatched(20, good.window[1]), ErrorKind::InvalidArgument},
      {"NaN corner", realPatched(12, std::numeric_limits<float>::quiet_NaN()), ErrorKind::InvalidArgument},
      {"infinite corner", realPatched(8, -std::numeric_limits<float>::infinity()), ErrorKind::InvalidArgument},
  };
}

TEST(LoadDrawing, RefusesOrReportsEveryDamagedFileAndTheProgramGoesOn) {
  const Sample good;
  for (const BadFile& c : BadFiles()) {
    // One key for the message after a refused tag; the cases that end in an error do not reach
    // that wait.
    Harness pc("x");
    EnterDrawingScreen(pc, 1);
    std::optional<LoadResult> result;
    const auto failure = FailureOf([&] { result = Load(pc, c.bytes); });
    if (c.kind) {
      ASSERT_TRUE(failure) << c.name;
      EXPECT_EQ(failure->kind, *c.kind) << c.name;
      EXPECT_EQ(failure->place, FailurePlace::LoadDrawing) << c.name;
    } else {
      // A refusal is an ordinary return value, not an exception, so the caller has to look at the
      // result before it uses the loaded settings.
      EXPECT_FALSE(failure) << c.name;
      EXPECT_EQ(result, LoadResult::Refused) << c.name;
      EXPECT_EQ(pc.Row(1), Blank(80)) << c.name;  // the screen is cleared after the key
    }
    // The same program then loads a good drawing as if nothing had happened.
    Open(pc, good.Encode());
    ExpectSampleLoaded(pc.program(), good, std::string("after ") + c.name);
  }
}

TEST(LoadDrawing, ARefusedTagSaysSoOnRowOne) {
  Harness pc("");  // no key: the wait ends the run with the message shown
  EnterDrawingScreen(pc, 1);
  EXPECT_THROW(Load(pc, WithTag(6, "BADTAG")), platform::ProgramEnd);
  EXPECT_EQ(pc.Row(1), "Incompatible File. See Manual. Press a key." + Blank(80 - 43));
}

TEST(LoadDrawing, AMissingFileIsFileNotFoundAtTheLoad) {
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  // LoadDrawing is called directly, because the Load helper would first create the file.
  const auto failure = FailureOf([&] { LoadDrawing(pc.program(), "C:KORVANE.TMP", false); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorMessage(failure->kind, failure->place), "File not found.");
}

TEST(LoadDrawing, EveryShortenedFileFailsCleanly) {
  const std::string whole = Sample().Encode();
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  // Goes through the lengths from 0 to one byte short of the whole. The tag bytes are not altered,
  // so no cut is refused with a message, and the empty key queue is enough.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const auto failure = FailureOf([&] { Load(pc, whole.substr(0, cut)); });
    ASSERT_TRUE(failure) << "cut at " << cut;
    // Cut inside a name's bytes, its length runs past the end; anywhere else the file ends early.
    EXPECT_TRUE(failure->kind == ErrorKind::ReadPastEnd || failure->kind == ErrorKind::IndexOutOfRange)
        << "cut at " << cut;
    EXPECT_EQ(failure->place, FailurePlace::LoadDrawing) << "cut at " << cut;
  }
}

TEST(LoadDrawing, AnyDamagedByteLoadsOrFailsAsAProgramError) {
  const std::string whole = Sample().Encode();
  // Written into the high byte of a 16-bit field these give a small, a very large, a very negative
  // and a slightly negative number, so counts, lengths and indexes are pushed past both ends of
  // their ranges.
  const char values[] = {'\x00', '\x7F', '\x80', '\xFF'};
  // A refusal can arise only from the 8 bytes of tag length and tag. With four values each that is
  // at most 32 waits, so 64 keys suffice.
  Harness pc(std::string(64, 'x'));  // a key for each refused tag
  EnterDrawingScreen(pc, 1);
  for (size_t at = 0; at < whole.size(); ++at) {
    for (char v : values) {
      std::string bytes = whole;
      bytes[at] = v;
      try {
        // Settings are applied only after a full load. Damage that the loader accepts must also
        // get through the range checks and the projection, and any exception that is not a
        // ProgramError fails the test.
        if (Load(pc, bytes) == LoadResult::Loaded) ApplyLoadedSettings(pc.program());
      } catch (const platform::ProgramError&) {
        // Reported by the error handler; what matters is that nothing else happens.
      }
    }
  }
  Open(pc, whole);
  ExpectSampleLoaded(pc.program(), Sample(), "after the damaged files");
}

// ------------------------------------------------------------ the template file

TEST(WriteTemplate, TheDefaultTemplateIsTheHeaderAndNoLines) {
  Harness pc("");
  // WriteTemplate gets the files and not the program, so no display mode or drawing screen has to
  // be set up first.
  WriteTemplate(pc.files(), "C:KORVANE.TMP", DefaultTemplate());
  const std::string b = testing::ReadFile(pc.folder() / "KORVANE.TMP");
  ASSERT_EQ(b.size(), 2u + 11 + 110 + 2);
  EXPECT_EQ(b.substr(0, 13), std::string("\x0B\x00TEMPLATE-V5", 13));
  // The template tag is 5 characters longer than a drawing's, 11 against 6, so the tables below
  // use drawing offsets and the shift is added on reading.
  const size_t shift = 5;
  const struct {
    size_t offset;
    float value;
  } reals[] = {{8, -3000.0f}, {12, -3000.0f}, {16, 3000.0f}, {20, 3000.0f}, {98, 0.90f}};
  for (const auto& r : reals) EXPECT_EQ(RealAt(b, r.offset + shift), r.value) << "offset " << r.offset;
  std::vector<std::pair<size_t, int>> ints = {
      {24, 0},  {26, 2},   {28, 1},  {30, 0},   {32, 16000}, {34, 12750}, {36, 1000}, {80, 15}, {82, 1},
      {84, 30}, {86, 20},  {88, 15}, {90, 100}, {92, 8},     {94, 0},     {96, 200},  {102, -1}, {104, 2},
      {106, 2}, {108, 2},  {110, 2}, {112, 1000}, {114, 50}, {116, 1},    {118, 0},
  };
  const int palette[15] = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int k = 0; k < 15; ++k) ints.push_back({38 + 2 * size_t(k), palette[k]});
  // Cursor anchor and position, three coordinates each from offset 68 to 78, start at the origin.
  for (int k = 0; k < 6; ++k) ints.push_back({68 + 2 * size_t(k), 0});
  for (const auto& [offset, value] : ints) EXPECT_EQ(Int16At(b, offset + shift), value) << "offset " << offset;
}

TEST(WriteTemplate, ANewDrawingStartsFromTheDefaultTemplate) {
  // Two colour modes and a black and white one: the header values must come out the same, except
  // that new lines are drawn in 1 instead of 15 in mode 20.
  for (int mode : {1, 3, 20}) {
    const std::string label = "mode " + std::to_string(mode);
    Harness pc("");
    EnterDrawingScreen(pc, mode);
    WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate());
    Program& p = pc.program();
    ASSERT_EQ(LoadDrawing(p, kTemplateFileName, false), LoadResult::Loaded) << label;
    ApplyLoadedSettings(p);
    const StateTable& s = p.state;
    EXPECT_EQ(p.drawing.nextLine, 1) << label;
    EXPECT_EQ(p.drawing.nextPoint, 1) << label;
    EXPECT_EQ(p.drawing.nextAuxRow, 1) << label;
    EXPECT_EQ(p.drawing.hasImage, 0) << label;
    EXPECT_EQ(p.drawing.nameGrid(5, 5), "[]") << label;
    EXPECT_EQ(p.cursor.position, Point3{}) << label;
    EXPECT_EQ(p.cursor.anchor, Point3{}) << label;
    EXPECT_EQ(s(slot::backgroundColour), 0) << label;
    EXPECT_EQ(s(slot::axesShown), 2) << label;
    EXPECT_EQ(s(slot::slot12), 0) << label;
    EXPECT_EQ(s(slot::slot13), 16000) << label;
    EXPECT_EQ(s(slot::slot14), 12750) << label;
    EXPECT_EQ(s(slot::slot42), 1000) << label;
    EXPECT_EQ(s(slot::lineColour), mode == 20 ? 1 : 15) << label;
    EXPECT_EQ(s(slot::keyPlane), 1) << label;
    EXPECT_EQ(s(slot::turnAngle), 30) << label;
    EXPECT_EQ(s(slot::tipAngle), 20) << label;
    EXPECT_EQ(s(slot::degreeStep), 15) << label;
    EXPECT_EQ(s(slot::unitStep), 100) << label;
    EXPECT_EQ(s(slot::moveUnit), 200) << label;
    EXPECT_EQ(s(slot::lineStyle), -1) << label;
    EXPECT_EQ(s(slot::slot45), 1000) << label;
    EXPECT_EQ(s(slot::groupNumber), 1) << label;
    EXPECT_EQ(p.view.zoomLevel, 8) << label;
    EXPECT_EQ(p.view.keptSetting, 50) << label;
    EXPECT_EQ(p.view.table(view::scaleFactor), 0.90f) << label;
    EXPECT_EQ(p.view.paletteMap(6), 20) << label;
    EXPECT_EQ(p.view.paletteMap(15), 63) << label;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.view.windowCopy(i), i <= 2 ? -3000.0f : 3000.0f) << label;
    EXPECT_EQ(p.session.fileTag, kDrawingTag) << label;
  }
}

TEST(WriteTemplate, AFailedWriteLeavesTheOldTemplate) {
  Harness pc("");
  const fs::path file = pc.folder() / "KORVANE.TMP";
  const std::string old = "the old template";
  testing::WriteFile(file, old);
  // The fault strikes after 60 of the 125 bytes, so the write has already begun when it fails.
  pc.files().InjectFault(platform::DosFiles::Step::Write, ErrorKind::DiskFull, 60);
  const auto failure = FailureOf([&] { WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, ErrorKind::DiskFull);
  EXPECT_EQ(testing::ReadFile(file), old);
  // The folder must contain just the old template and the drawings folder, with no partly written
  // file beside them.
  EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"KORVANE.TMP", "drawings"}));
  // Without a fault it is replaced.
  WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate());
  // Nothing resets the fault between the two writes, so this also relies on one failure using it
  // up.
  EXPECT_EQ(testing::ReadFile(file).size(), 125u);
}

}  // namespace
}  // namespace korvane
