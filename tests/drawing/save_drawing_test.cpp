/*
 * Saves drawings built in memory or opened from bytes, then checks the .KVN file byte by byte, the
 * message on screen, what is left on disk after a failed write, and the round trip through
 * opening. A test starts a Harness with its keys and enters the drawing screen before it fills the
 * Program's tables and calls SaveDrawing. That call waits for a key once the file is written, so a
 * harness given "x" lets it return, while one without keys ends in ProgramEnd. BuildSmallDrawing
 * gives the same three-line drawing each time, so two saves can be compared in size or content.
 */
#include "drawing/save_drawing.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "native_formats/drawing_file.h"
#include "support/drawing_files.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using testing::Blank;
using testing::DrawingFile;
using testing::Encoder;
using testing::EnterDrawingScreen;
using testing::Entries;
using testing::FailureOf;
using testing::Harness;
using testing::Int16At;
using testing::kFirstLineAt;
using testing::kLinesAt;
using testing::Open;
using testing::RealAt;
using testing::Sample;

// A program holding a drawing of three lines, built directly in the tables.
void BuildSmallDrawing(Program& p) {
  ViewTable& t = p.view.table;
  StateTable& s = p.state;
  // These reals have exact binary forms, so the tests can compare them with EXPECT_EQ and need no
  // tolerance.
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
  // Entries 1 to 15 become 41 to 55, which keeps them apart from the plain numbers 1 to 15.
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
  p.view.keptSetting = -25;
  s(slot::groupNumber) = 3;
  const int16_t colours[3] = {5, 6, 7};
  // The styles test sign and byte order: -1 must come back negative, and 0x00FF would read as
  // another number if its two bytes were swapped.
  const int16_t styles[3] = {-1, 0x00FF, 0x0F0F};
  for (int k = 0; k < 3; ++k) {
    s(slot::lineColour) = colours[k];
    s(slot::lineStyle) = styles[k];
    // c is 1000, 2000, then 3000, so the six line ends all differ and the lines use point numbers
    // 1-2, 3-4 and 5-6.
    const int16_t c = int16_t(1000 * (k + 1));
    AddLine(p.drawing, s, {c, 0, int16_t(-c)}, {int16_t(-c), c, 7000}, {}, {});
  }
  // Set after the lines are added, so the current colour in the header (4) differs from the
  // colours held by the lines (5, 6, 7) and a mix-up of the two would show.
  s(slot::lineColour) = 4;
  p.drawing.lineAttrs(2, 4) = 9;
  p.drawing.lineAttrs(2, 5) = -3;
  p.drawing.auxRows(1, 1) = 1;
  p.drawing.auxRows(1, 2) = 6;
  p.drawing.auxRows(1, 5) = 2;
  p.drawing.auxRows(1, 6) = 44;
  // The next free row, one more than the rows in use: 2 here gives a stored count of 1.
  p.drawing.nextAuxRow = 2;
  // One longer name, one empty name and one of bytes above 127 make the name records differ in
  // length and content from the default "[]".
  p.drawing.nameGrid(1, 2) = "SECOND";
  p.drawing.nameGrid(10, 10) = "";
  p.drawing.nameList(2, 1) = "\xB0\xDB";
  p.session.fileTag = kDrawingTag;
  p.session.drawingName = "PLAN";
}

TEST(SaveDrawing, AnEmptyDrawingIsTheHeaderZeroCountsAndTheNames) {
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  p.session.drawingName = "EMPTY";
  p.session.fileTag = kDrawingTag;
  SaveDrawing(p);
  const std::string bytes = testing::ReadFile(pc.folder() / "drawings" / "EMPTY.KVN");
  // Tag and header, then L, P and A, then 120 names of 2 + 2 bytes.
  ASSERT_EQ(bytes.size(), 2u + 6 + 110 + 2 + 2 + 2 + 120 * 4);
  // The explicit length 8 keeps the zero byte, which would otherwise end the literal early. The
  // tag is stored as a two-byte length, low byte first, then six characters.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\x00VER5-0", 8));
  // Six zero bytes are the three two-byte counts, all zero when there are no lines, points or
  // rows.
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
  // Three lines of 14 bytes, a count and six points of 6 bytes, then a count and one row of 12
  // bytes. With the first line at 120, the names start at 120 + 42 + 2 + 36 + 2 + 12 = 214.
  const size_t namesAt = kFirstLineAt + 3 * 14 + 2 + 6 * 6 + 2 + 1 * 12;
  size_t namesSize = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) namesSize += 2 + p.drawing.nameGrid(i, j).size();
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) namesSize += 2 + p.drawing.nameList(i, j).size();
  // Names vary in length, so their sizes are summed from the tables: 118 or so entries cannot be
  // assumed to be 4 bytes each. An ASSERT stops the test here, before the reads at fixed offsets
  // below.
  ASSERT_EQ(b.size(), namesAt + namesSize);

  EXPECT_EQ(b.substr(0, 8), std::string("\x06\x00VER5-0", 8));
  const struct {
    size_t offset;
    float value;
  } reals[] = {{8, -2000.5f}, {12, -1500.0f}, {16, 2500.0f}, {20, 1800.25f}, {98, 0.75f}};
  for (const auto& r : reals) EXPECT_EQ(RealAt(b, r.offset), r.value) << "offset " << r.offset;
  std::vector<std::pair<size_t, int>> ints = {
      {24, 3},    {26, 2},   {28, 0},    {30, 1},     {32, 15000}, {34, 9000}, {36, 777},     {68, 100},
      {70, -200}, {72, 300}, {74, -400}, {76, 500},   {78, -600},  {80, 4},    {82, 2},       {84, 45},
      {86, -20},  {88, 5},   {90, 50},   {92, 5},     {94, 1},     {96, 100},  {102, 0x0F0F}, {104, 2},
      {106, 2},   {108, 2},  {110, 2},   {112, 1500}, {114, -25},  {116, 3},   {118, 3},
  };
  // Palette entries are two bytes each from offset 38, so entry 15 lies at 66, just before the
  // cursor's anchor at 68.
  for (int k = 1; k <= 15; ++k) ints.push_back({38 + 2 * (k - 1), 40 + k});
  // Line records: ends, colour, style, three reserved attributes.
  const int lineRecords[3][7] = {{1, 2, 5, -1, 1, 0, 0}, {3, 4, 6, 0x00FF, 1, 9, -3}, {5, 6, 7, 0x0F0F, 1, 0, 0}};
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 7; ++f) ints.push_back({kFirstLineAt + 14 * k + 2 * f, lineRecords[k][f]});
  const size_t pointsAt = kFirstLineAt + 3 * 14;
  ints.push_back({pointsAt, 6});
  for (int k = 0; k < 3; ++k) {
    const int c = 1000 * (k + 1);
    const int first[3] = {c, 0, -c}, second[3] = {-c, c, 7000};
    // A line's two points take 12 bytes after the point count. For k = 1 the first starts at 162 +
    // 2 + 12 = 176 and holds 2000, 0, -2000; the second starts 6 bytes later.
    for (int f = 0; f < 3; ++f) {
      ints.push_back({pointsAt + 2 + 12 * k + 2 * f, first[f]});
      ints.push_back({pointsAt + 2 + 12 * k + 6 + 2 * f, second[f]});
    }
  }
  const size_t rowsAt = pointsAt + 2 + 36;
  ints.push_back({rowsAt, 1});
  // Columns 3 and 4 were never set by the builder and must be written as 0.
  const int row[6] = {1, 6, 0, 0, 2, 44};
  for (int f = 0; f < 6; ++f) ints.push_back({rowsAt + 2 + 2 * f, row[f]});
  for (const auto& [offset, value] : ints) EXPECT_EQ(Int16At(b, offset), value) << "offset " << offset;

  // The names in order, second index fastest.
  Encoder names;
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
    // The message is 33 characters long, so 47 blanks must fill the rest of the 80-column row.
    EXPECT_EQ(pc.Row(1), "PLAN has been saved. Press a key." + Blank(80 - 33)) << mode;
    EXPECT_EQ(p.state(slot::messagePending), 1) << mode;
    // The message is written in colour 15 whatever colour was set before.
    const uint8_t* pixels = pc.screen().VisiblePixels();
    std::set<int> colours;
    // Scans the 33 character cells of the message, 8 pixels wide each. The cell height comes from
    // the display because the loop runs in two modes.
    for (int y = 0; y < pc.screen().Info().cellHeight; ++y)
      for (int x = 0; x < 8 * 33; ++x) colours.insert(pixels[y * 640 + x]);
    EXPECT_EQ(colours, (std::set<int>{0, 15})) << mode;
    // The file is complete before the wait.
    EXPECT_EQ(Int16At(testing::ReadFile(DrawingFile(pc)), kLinesAt), 3) << mode;
  }
  // With a key available the call returns, and it must have cleared both the message and its
  // pending flag.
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
  // The old content need not be a valid drawing, since it is only compared byte for byte
  // afterwards.
  const std::optional<std::string> olds[] = {std::string("an older drawing of some other size"), std::nullopt};
  for (const auto& f : faults) {
    for (const auto& old : olds) {
      const std::string label = std::to_string(int(f.kind)) + (old ? " over an old file" : " without a file");
      // A successful save in a separate harness gives the full file size, so the half-way fault
      // point follows the format if that changes.
      Harness measure("x");
      EnterDrawingScreen(measure, 1);
      BuildSmallDrawing(measure.program());
      SaveDrawing(measure.program());
      const uint64_t size = testing::ReadFile(DrawingFile(measure)).size();

      Harness pc("x");
      EnterDrawingScreen(pc, 1);
      BuildSmallDrawing(pc.program());
      if (old) testing::WriteFile(DrawingFile(pc), *old);
      // The fault is set after the old file is in place and before the save, and strikes after
      // half the bytes or at byte 0.
      pc.files().InjectFault(platform::DosFiles::Step::Write, f.kind, f.half ? size / 2 : 0);
      const auto failure = FailureOf([&] { SaveDrawing(pc.program()); });
      // Must be an ASSERT, because the next line reads through failure.
      ASSERT_TRUE(failure) << label;
      EXPECT_EQ(failure->kind, f.kind) << label;
      if (old) {
        EXPECT_EQ(testing::ReadFile(DrawingFile(pc)), *old) << label;
        // Comparing the whole folder listing also catches a partial or temporary file left beside
        // the old one.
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
  // 5000 bytes is far longer than the new drawing, so writing over the start without shortening
  // the file would leave Z bytes at the end.
  testing::WriteFile(DrawingFile(pc), std::string(5000, 'Z'));
  SaveDrawing(pc.program());
  Harness fresh("x");
  EnterDrawingScreen(fresh, 1);
  BuildSmallDrawing(fresh.program());
  SaveDrawing(fresh.program());
  EXPECT_EQ(testing::ReadFile(DrawingFile(pc)), testing::ReadFile(DrawingFile(fresh)));
}

TEST(SaveDrawing, ThenOpeningTheFileGivesBackTheDrawing) {
  Harness source("x");
  EnterDrawingScreen(source, 1);
  Program& a = source.program();
  BuildSmallDrawing(a);
  SaveDrawing(a);

  Harness pc("");
  EnterDrawingScreen(pc, 1);
  // Only the file's bytes pass from one harness to the other, so whatever matches below must have
  // been stored in the file.
  Open(pc, testing::ReadFile(DrawingFile(source)));
  const Program& b = pc.program();
  EXPECT_EQ(b.drawing.points, a.drawing.points);
  EXPECT_EQ(b.drawing.lineEnds, a.drawing.lineEnds);
  EXPECT_EQ(b.drawing.lineAttrs, a.drawing.lineAttrs);
  EXPECT_EQ(b.drawing.auxRows, a.drawing.auxRows);
  EXPECT_EQ(b.drawing.nameGrid, a.drawing.nameGrid);
  EXPECT_EQ(b.drawing.nameList, a.drawing.nameList);
  // The next-free numbers are worked out from the stored counts: three lines give 4, six points
  // give 7 and one row gives 2.
  EXPECT_EQ(b.drawing.nextLine, 4);
  EXPECT_EQ(b.drawing.nextPoint, 7);
  EXPECT_EQ(b.drawing.nextAuxRow, 2);
  EXPECT_EQ(b.drawing.hasImage, 1);
  EXPECT_EQ(b.cursor.anchor, a.cursor.anchor);
  EXPECT_EQ(b.cursor.position, a.cursor.position);
  EXPECT_EQ(b.view.paletteMap, a.view.paletteMap);
  for (int s :
       {int(view::windowX1), int(view::windowY1), int(view::windowX2), int(view::windowY2), int(view::scaleFactor)})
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

TEST(SaveDrawing, AnOpenedDrawingSavesBackByteForByte) {
  const Sample sample;
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  Open(pc, sample.Encode());
  ExpectSampleLoaded(pc.program(), sample, "sample");
  EXPECT_EQ(pc.program().session.fileTag, kDrawingTag);
  // The new name sends the save to COPY.KVN, so the bytes compared come from this save and not
  // from the file that was opened.
  pc.program().session.drawingName = "COPY";
  SaveDrawing(pc.program());
  EXPECT_EQ(testing::ReadFile(pc.folder() / "drawings" / "COPY.KVN"), sample.Encode());
}

}  // namespace
}  // namespace korvane
