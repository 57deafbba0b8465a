/*
 * Checks the drawing and template format in both directions, first in memory and then through the
 * harness's drives. A Sample supplies the file bytes through Encode, and RecordOf builds the
 * expected record straight from the same sample, so the decoder is never its own yardstick.
 * Damaged files come from a shared table that names the outcome of each, or are made here by
 * cutting or patching good bytes. Bad contents come back as a DecodeError inside the Decoded
 * value, while disk trouble is thrown as a ProgramError.
 */
#include "native_formats/drawing_file.h"

#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "native_formats/template_file.h"
#include "support/drawing_bytes.h"
#include "support/harness.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using testing::Encoder;
using testing::Outcome;
using testing::Sample;
namespace fs = std::filesystem;

// The record a sample must decode to, written out from its fields.
DrawingRecord RecordOf(const Sample& s) {
  DrawingRecord r;
  r.tag = s.tag;
  DrawingHeader& h = r.header;
  h.windowX1 = s.window[0];
  h.windowY1 = s.window[1];
  h.windowX2 = s.window[2];
  h.windowY2 = s.window[3];
  h.backgroundColour = int16_t(s.background);
  h.axesShown = int16_t(s.axesShown);
  h.reserved = int16_t(s.reserved);
  h.slot12 = int16_t(s.slot12);
  h.slot13 = int16_t(s.slot13);
  h.slot14 = int16_t(s.slot14);
  h.slot42 = int16_t(s.slot42);
  for (size_t k = 0; k < 15; ++k) h.paletteMap[k] = int16_t(s.palette[k]);
  h.anchor = {int16_t(s.anchor[0]), int16_t(s.anchor[1]), int16_t(s.anchor[2])};
  h.position = {int16_t(s.position[0]), int16_t(s.position[1]), int16_t(s.position[2])};
  h.lineColour = int16_t(s.lineColour);
  h.keyPlane = int16_t(s.keyPlane);
  h.turnAngle = int16_t(s.turn);
  h.tipAngle = int16_t(s.tip);
  h.degreeStep = int16_t(s.degreeStep);
  h.unitStep = int16_t(s.unitStep);
  h.zoomLevel = int16_t(s.zoom);
  h.hasImage = int16_t(s.hasImage);
  h.moveUnit = int16_t(s.moveUnit);
  h.scaleFactor = s.scaleFactor;
  h.lineStyle = int16_t(s.lineStyle);
  // These four are constants, not taken from the sample, so a sample file has to hold 2 in each of
  // them to match.
  h.reservedFour = {2, 2, 2, 2};
  h.slot45 = int16_t(s.slot45);
  h.keptSetting = int16_t(s.keptSetting);
  h.groupNumber = int16_t(s.groupNumber);
  // The count is set before the test for a body, so a record without a body has one too. The
  // template samples clear their lines first and so get 0.
  r.lineCount = int16_t(s.lines.size());
  // A missing body differs from an empty one: a drawing without lines still has a body, with empty
  // lists in it.
  if (!s.body) return r;
  DrawingBody& b = r.body.emplace();
  // The seven numbers of a sample line are split into a group of two and a group of five.
  for (const auto& l : s.lines) b.lines.push_back({{l[0], l[1]}, {l[2], l[3], l[4], l[5], l[6]}});
  for (const auto& p : s.points) b.points.push_back({p[0], p[1], p[2]});
  for (const auto& row : s.rows) b.auxRows.push_back(row);
  // The sample keeps its 120 names in one flat list, while the grid counts from 1. The first 100
  // names fill the grid row by row: i = 2, j = 3 takes name 10 + 2 = 12.
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) b.nameGrid(i, j) = s.names[size_t((i - 1) * 10 + j - 1)];
  // The last 20 names fill the list the same way, starting at 100: i = 2, j = 10 takes name 100 +
  // 10 + 9 = 119.
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) b.nameList(i, j) = s.names[size_t(100 + (i - 1) * 10 + j - 1)];
  return r;
}

std::string Describe(const Decoded<DrawingRecord>& decoded) {
  if (const auto* error = std::get_if<DecodeError>(&decoded))
    return "fault " + std::to_string(int(error->fault)) + ": " + error->detail;
  return "a record";
}

// Reports a fault as a test failure and then hands back an empty record, so the caller's checks
// still run. Calling std::get on a fault would throw and hide which case failed.
DrawingRecord RecordFrom(const Decoded<DrawingRecord>& decoded) {
  EXPECT_TRUE(std::holds_alternative<DrawingRecord>(decoded)) << Describe(decoded);
  return std::holds_alternative<DrawingRecord>(decoded) ? std::get<DrawingRecord>(decoded) : DrawingRecord{};
}

// Gives nullopt for a decoded record, so comparing the result with a fault fails when the decoder
// accepted a file it had to reject.
std::optional<DecodeFault> FaultOf(const Decoded<DrawingRecord>& decoded) {
  if (const auto* error = std::get_if<DecodeError>(&decoded)) return error->fault;
  return std::nullopt;
}

// A set, because directory_iterator gives entries in no fixed order. Comparing the whole set also
// shows up any extra file that a write leaves behind.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// ------------------------------------------------------------ decoding

TEST(DecodeDrawing, GivesEveryFieldOfTheFileToItsRecord) {
  Sample drawing;
  Sample empty;
  empty.lines.clear();
  empty.points.clear();
  empty.rows.clear();
  Sample templateFile;
  templateFile.tag = "TEMPLATE-V5";
  templateFile.hasImage = 0;
  templateFile.reserved = 1;
  templateFile.lines.clear();
  templateFile.body = false;
  const struct {
    const char* name;
    const Sample& sample;
  } cases[] = {{"a drawing", drawing}, {"a drawing without lines", empty}, {"a template", templateFile}};
  for (const auto& c : cases) {
    const DrawingRecord record = RecordFrom(DecodeDrawing(c.sample.Encode(), DrawingExtent::Whole));
    EXPECT_EQ(record.tag, c.sample.tag) << c.name;
    EXPECT_EQ(record.header, RecordOf(c.sample).header) << c.name;
    EXPECT_EQ(record.lineCount, RecordOf(c.sample).lineCount) << c.name;
    EXPECT_EQ(record.body.has_value(), c.sample.body) << c.name;
    // The EXPECT above does not end the test, so both bodies are checked before they are
    // dereferenced.
    if (record.body && RecordOf(c.sample).body) {
      EXPECT_EQ(*record.body, *RecordOf(c.sample).body) << c.name;
    }
    EXPECT_FALSE(record.windowReset) << c.name;
  }
}

TEST(DecodeDrawing, AHeaderReadStopsBeforeTheLineCount) {
  const Sample sample;
  const std::string whole = sample.Encode();
  // The second input ends at kLinesAt. A header read must succeed without the bytes from there on,
  // and must leave the count at 0 even when the whole file is at hand.
  for (const std::string& bytes : {whole, whole.substr(0, testing::kLinesAt)}) {
    const DrawingRecord record = RecordFrom(DecodeDrawing(bytes, DrawingExtent::Header));
    EXPECT_EQ(record.header, RecordOf(sample).header) << bytes.size();
    EXPECT_EQ(record.lineCount, 0) << bytes.size();
    EXPECT_FALSE(record.body) << bytes.size();
  }
}

TEST(DecodeDrawing, RefusesFailsOrMendsEveryDamagedFile) {
  // The record of the undamaged sample. The expected record of each file that still decodes is a
  // copy of it with only the mended fields changed.
  const DrawingRecord good = RecordOf(Sample());
  for (const testing::BadFile& c : testing::BadFiles()) {
    const Decoded<DrawingRecord> decoded = DecodeDrawing(c.bytes, DrawingExtent::Whole);
    switch (c.outcome) {
      case Outcome::Refused: EXPECT_EQ(FaultOf(decoded), DecodeFault::IncompatibleTag) << c.name; break;
      case Outcome::OutOfRange: EXPECT_EQ(FaultOf(decoded), DecodeFault::IndexOutOfRange) << c.name; break;
      case Outcome::EarlyEnd: EXPECT_EQ(FaultOf(decoded), DecodeFault::EarlyEnd) << c.name; break;
      case Outcome::Opens:
      case Outcome::DefaultWindow: {
        // Everything else is the file's: the lines are kept.
        DrawingRecord expected = good;
        if (c.outcome == Outcome::DefaultWindow) {
          // All four corners go back to the default together; the file's other corners are not
          // kept beside a mended one.
          expected.header.windowX1 = expected.header.windowY1 = -3000.0f;
          expected.header.windowX2 = expected.header.windowY2 = 3000.0f;
          expected.windowReset = true;
        }
        EXPECT_EQ(RecordFrom(decoded), expected) << c.name;
        break;
      }
      // Such a file decodes as a template: the body and the image flag are gone and the count is
      // 0, but the rest of the header must still be the sample's.
      case Outcome::Template: {
        DrawingRecord expected = good;
        expected.tag = kTemplateTag;
        expected.header.hasImage = 0;
        expected.lineCount = 0;
        expected.body.reset();
        EXPECT_EQ(RecordFrom(decoded), expected) << c.name;
        break;
      }
    }
  }
}

TEST(DecodeDrawing, AHasImageOfZeroStaysZero) {
  std::string bytes = Sample().Encode();
  testing::Put16(bytes, testing::kHasImageAt, 0);
  EXPECT_EQ(RecordFrom(DecodeDrawing(bytes, DrawingExtent::Whole)).header.hasImage, 0);
}

TEST(DecodeDrawing, AMendedWindowIsMendedInAHeaderReadToo) {
  std::string bytes = Sample().Encode();
  // The window is four reals of 4 bytes, so + 8 is the third, X2. Giving it the value of X1 leaves
  // a window without width, which the decoder has to replace.
  testing::PutReal(bytes, testing::kWindowAt + 8, Sample().window[0]);
  const DrawingRecord record = RecordFrom(DecodeDrawing(bytes, DrawingExtent::Header));
  EXPECT_TRUE(record.windowReset);
  EXPECT_EQ(record.header.windowX1, -3000.0f);
  EXPECT_EQ(record.header.windowY2, 3000.0f);
}

TEST(DecodeDrawing, EveryShortenedFileEndsEarly) {
  const std::string whole = Sample().Encode();
  // Stops one short of the full size, since the uncut file is good. Each shorter length, 0
  // included, must give a fault and not a half-filled record.
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(FaultOf(DecodeDrawing(whole.substr(0, cut), DrawingExtent::Whole)), DecodeFault::EarlyEnd)
        << "cut at " << cut;
}

TEST(DecodeDrawing, AnyDamagedByteGivesARecordThatEncodesBackOrAFault) {
  const std::string whole = Sample().Encode();
  // As the high byte of a 16-bit field these reach the extremes: 7F gives at least 32512, 80 at
  // most -32513, and FF a small negative number from -256 to -1.
  const char values[] = {'\x00', '\x7F', '\x80', '\xFF'};
  for (size_t at = 0; at < whole.size(); ++at) {
    for (char v : values) {
      std::string bytes = whole;
      bytes[at] = v;
      const Decoded<DrawingRecord> decoded = DecodeDrawing(bytes, DrawingExtent::Whole);
      // A fault is a good answer for a damaged byte; only the files that decode have more to
      // prove.
      if (!std::holds_alternative<DrawingRecord>(decoded)) continue;
      // What the program takes from a file, it can save and take again unchanged.
      const DrawingRecord& record = std::get<DrawingRecord>(decoded);
      const Decoded<DrawingRecord> again = DecodeDrawing(EncodeDrawing(record), DrawingExtent::Whole);
      ASSERT_TRUE(std::holds_alternative<DrawingRecord>(again)) << "byte " << at << " = " << int(v);
      // If the first decode replaced the window, the replacement was encoded, so the second decode
      // must find nothing left to mend.
      EXPECT_FALSE(std::get<DrawingRecord>(again).windowReset) << "byte " << at << " = " << int(v);
      // Bytes are compared and not records, because a NaN in a real field would be unequal to
      // itself even when it was kept exactly.
      EXPECT_EQ(EncodeDrawing(std::get<DrawingRecord>(again)), EncodeDrawing(record))
          << "byte " << at << " = " << int(v);
    }
  }
}

// ------------------------------------------------------------ encoding

TEST(EncodeDrawing, GivesBackTheBytesOfEveryFileItDecodes) {
  Sample drawing;
  Sample empty;
  empty.lines.clear();
  empty.points.clear();
  empty.rows.clear();
  // Names of two characters give each name a known size, 2 for the length and 2 for the text,
  // which the size check at the end relies on.
  empty.names.fill("[]");
  Sample templateFile;
  templateFile.tag = "TEMPLATE-V5";
  templateFile.hasImage = 0;
  templateFile.lines.clear();
  templateFile.body = false;
  for (const Sample* s : {&drawing, &empty, &templateFile}) {
    const std::string bytes = s->Encode();
    EXPECT_EQ(EncodeDrawing(RecordFrom(DecodeDrawing(bytes, DrawingExtent::Whole))), bytes) << s->tag;
  }
  // Tag and header, then L, P and A, then 120 names of 2 + 2 bytes.
  EXPECT_EQ(empty.Encode().size(), 2u + 6 + 110 + 2 + 2 + 2 + 120 * 4);
  // 2 + 11 for the tag, 110 for the header and 2 for the line count. A template has nothing after
  // that, not even the empty counts of a drawing without lines.
  EXPECT_EQ(templateFile.Encode().size(), 125u);
}

// ------------------------------------------------------------ the file on the disk

TEST(ReadDrawingFile, ReadsNothingPastTheNamesAndLeavesTheDisksFailuresToThem) {
  testing::Harness pc("");
  const std::string bytes = Sample().Encode();
  // Written straight into the host folder that the program sees as drive B:. The 5000 extra bytes
  // must not change the record or cause a fault.
  testing::WriteFile(pc.folder() / "drawings" / "TAIL.KVN", bytes + std::string(5000, 'Z'));
  EXPECT_EQ(RecordFrom(ReadDrawingFile(pc.files(), "B:TAIL.KVN", DrawingExtent::Whole)), RecordOf(Sample()));
  try {
    // A missing file is not a decoding fault: it must come out as a thrown ProgramError, not
    // inside the returned value.
    ReadDrawingFile(pc.files(), "B:NONE.KVN", DrawingExtent::Whole);
    ADD_FAILURE() << "read a missing file";
  } catch (const platform::ProgramError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::FileNotFound);
  }
}

// A directory that ends in a colon is joined to the name as it stands. Anything else gets a
// backslash, even C:\, which already ends in one and so comes out with two.
TEST(BuildSavePath, ADriveTakesNoSeparator) {
  const struct {
    const char* directory;
    const char* expected;
  } cases[] = {
      {"B:", "B:NAME.KVN"}, {"C:\\PLANS", "C:\\PLANS\\NAME.KVN"}, {"C:\\", "C:\\\\NAME.KVN"},
      {"A", "A\\NAME.KVN"}, {"C:\\A\\B", "C:\\A\\B\\NAME.KVN"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildSavePath(c.directory, "NAME"), c.expected) << c.directory;
}

// ------------------------------------------------------------ the template file

TEST(WriteTemplate, TheDefaultTemplateIsTheHeaderAndNoLines) {
  testing::Harness pc("");
  WriteTemplate(pc.files(), "C:KORVANE.TMP", DefaultTemplate());
  const std::string b = testing::ReadFile(pc.folder() / "KORVANE.TMP");
  // Stops the test on a wrong size, because the checks below read at fixed offsets up to the last
  // byte.
  ASSERT_EQ(b.size(), 2u + 11 + 110 + 2);
  EXPECT_EQ(b.substr(0, 13), std::string("\x0B\x00TEMPLATE-V5", 13));
  // The offsets below are those of a file with a six-character tag. The template's tag has eleven,
  // so everything after it lies 5 bytes further on: the first real, listed at 8, is at 2 + 11 =
  // 13.
  const size_t shift = 5;
  const struct {
    size_t offset;
    float value;
  } reals[] = {{8, -3000.0f}, {12, -3000.0f}, {16, 3000.0f}, {20, 3000.0f}, {98, 0.90f}};
  for (const auto& r : reals) EXPECT_EQ(testing::RealAt(b, r.offset + shift), r.value) << "offset " << r.offset;
  std::vector<std::pair<size_t, int>> ints = {
      {24, 0},  {26, 2},  {28, 1},  {30, 0},     {32, 16000}, {34, 12750}, {36, 1000}, {80, 15},  {82, 1},
      {84, 30}, {86, 20}, {88, 15}, {90, 100},   {92, 8},     {94, 0},     {96, 200},  {102, -1}, {104, 2},
      {106, 2}, {108, 2}, {110, 2}, {112, 1000}, {114, 50},   {116, 1},    {118, 0},
  };
  const int palette[15] = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  // Fifteen palette entries from offset 38 to 66, then six zeros from 68 to 78. With the two
  // tables above they cover every byte from the end of the tag to the end of the file.
  for (int k = 0; k < 15; ++k) ints.push_back({38 + 2 * size_t(k), palette[k]});
  for (int k = 0; k < 6; ++k) ints.push_back({68 + 2 * size_t(k), 0});
  for (const auto& [offset, value] : ints) EXPECT_EQ(testing::Int16At(b, offset + shift), value) << "offset " << offset;
  // And it reads back as the values it was written from.
  const DrawingRecord record = RecordFrom(DecodeDrawing(b, DrawingExtent::Whole));
  EXPECT_EQ(record.tag, kTemplateTag);
  EXPECT_EQ(record.header, DefaultTemplate());
  EXPECT_EQ(record.lineCount, 0);
  EXPECT_FALSE(record.body);
}

TEST(WriteTemplate, AFailedWriteLeavesTheOldTemplate) {
  testing::Harness pc("");
  const fs::path file = pc.folder() / "KORVANE.TMP";
  const std::string old = "the old template";
  testing::WriteFile(file, old);
  // The fault strikes after 60 bytes, about halfway through the 125 of the template, so a write
  // made directly over the old file would have damaged it.
  pc.files().InjectFault(platform::DosFiles::Step::Write, ErrorKind::DiskFull, 60);
  try {
    WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate());
    ADD_FAILURE() << "written";
  } catch (const platform::ProgramError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::DiskFull);
  }
  EXPECT_EQ(testing::ReadFile(file), old);
  // The drawings folder belongs to the harness. Anything else beside the template would be left
  // over from the failed write.
  EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"KORVANE.TMP", "drawings"}));
  // Without a fault it is replaced.
  WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate());
  // Nothing was called to clear the fault before this second write, so an injected fault is used
  // up once it has struck.
  EXPECT_EQ(testing::ReadFile(file).size(), 125u);
}

}  // namespace
}  // namespace korvane
