// korvane info: every header field, the counts, and each problem opening
// the file would meet, as text and as JSON.
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "command_run.h"

namespace korvane::testing {
namespace {

using Json = nlohmann::json;

// Writes value low byte first into a copy of bytes, so calls can be nested to patch several fields
// and the caller's string stays as it was. A negative value goes in as two's complement: -1
// becomes FF FF, and 3101 becomes 1D 0C. Offset and offset + 1 must lie within the string, as the
// index is not checked.
std::string Put16(std::string bytes, std::size_t offset, int value) {
  bytes[offset] = char(value & 0xFF);
  bytes[offset + 1] = char((value >> 8) & 0xFF);
  return bytes;
}

// Copies the four bytes of the float as the host holds them, so NaN and infinity reach the file
// bit for bit. Unlike Put16 it does not arrange the byte order itself. The four bytes from offset
// on must already exist in the string.
std::string PutReal(std::string bytes, std::size_t offset, float value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  return bytes;
}

// One file given to info and what must come of it. The status also decides the expected
// opensCleanly, which is true just when the status is 0, so a case that lists a problem needs
// status 1.
struct InfoCase {
  const char* name;
  const char* file;
  std::string bytes;
  int status;
  // Each problem as "what | message | mend | offset", "-" for none.
  std::vector<std::string> problems;
};

// Joins one problem of the JSON report into a line that a case can spell out. Strings are taken
// without their JSON quotes and numbers through dump, so offset 120 reads "120". All four keys
// must be present, null where there is nothing to say: indexing a const Json with a missing key is
// undefined in nlohmann.
std::string ProblemText(const Json& p) {
  auto part = [](const Json& v) {
    return v.is_null() ? std::string("-") : v.is_string() ? v.get<std::string>() : v.dump();
  };
  return part(p["what"]) + " | " + part(p["message"]) + " | " + part(p["mend"]) + " | " + part(p["offset"]);
}

TEST(Info, NamesEachProblemWithTheProgramsMessageItsMendAndWhereReadingStopped) {
  const std::string good = EncodeDrawing(DrawingOf(VariedLines()));
  // Offsets in a drawing file: axesShown 26, slot12 30, slot13 32, zoomLevel 92, slot45 112, keptSetting 114.
  std::string ranged = good;
  // The offsets do not overlap, so the order of patching makes no difference to the file. The
  // order of the expected problems does matter, as they are compared as a list: slot12 at offset
  // 30 is reported after zoomLevel at 92.
  for (const auto& [offset, value] : {std::pair{26, 0}, {32, 50}, {92, 9}, {30, 2}, {112, -1}, {114, 300}})
    ranged = Put16(ranged, std::size_t(offset), value);
  std::string noWidth = good;
  // Copying the four stored bytes of x1 at 8..11 over x2 at 16..19 makes the two exactly equal
  // whatever value the drawing holds, so the width is 0.
  for (std::size_t i = 0; i < 4; ++i) noWidth[16 + i] = noWidth[8 + i];  // x2 = x1
  // The offsets follow from the bytes. "ju" of the foreign text read low byte first is 0x756A =
  // 30058, taken as a tag length, and reading stops after those 2 bytes. A line count at 118 is
  // refused once its two bytes are read, at 120. The drawing cut to 301 bytes keeps one byte of
  // the integer that starts at 300. The cut setup promises a string of 9 bytes at byte 4 and has
  // 2. Problems found in values that could be read carry no offset.
  const std::vector<InfoCase> cases = {
      {"a clean drawing", "GOOD.KVN", good, 0, {}},
      {"the shipped template", "KORVANE.TMP", EncodeTemplate(DefaultTemplate()), 0, {}},
      // A template's line count stands at 2 + 11 + 110 = 123; any but 0 is taken as 0.
      {"a template that counts lines",
       "LINES.TMP",
       Put16(EncodeTemplate(DefaultTemplate()), 123, 3),
       1,
       {"line count 3 in a template | - | line count 0 | -"}},
      {"a template that counts less than none",
       "MINUS.TMP",
       Put16(EncodeTemplate(DefaultTemplate()), 123, -2),
       1,
       {"line count -2 in a template | - | line count 0 | -"}},
      {"a negative line count",
       "MINUS.KVN",
       Put16(good, 118, -1),
       1,
       {"damaged: line count -1 is out of range | Internal error 102. | the file is not opened | 120"}},
      {"a cut drawing",
       "CUT.KVN",
       good.substr(0, 301),
       1,
       {"damaged: the file ends early, the file ends inside an integer at byte 300 | Internal error 104. | the file is "
        "not opened | 300"}},
      {"a foreign file",
       "TEXT.KVN",
       "just some text",
       1,
       {"not a drawing file (tag of length 30058) | Incompatible File. See Manual. | the program ends after the "
        "message | 2"}},
      {"a line count past the tables",
       "MANY.KVN",
       Put16(good, 118, 3101),
       1,
       {"damaged: line count 3101 is out of range | Internal error 102. | the file is not opened | 120"}},
      {"values outside their ranges",
       "RANGE.KVN",
       ranged,
       1,
       {"axesShown 0 | - | axesShown 1 | -", "slot13 50 | - | slot13 12000 | -", "zoomLevel 9 | - | zoomLevel 8 | -",
        "slot12 2 | - | slot12 0 | -", "slot45 -1 | - | slot45 1000 | -", "keptSetting 300 | - | keptSetting 50 | -"}},
      {"a window without width",
       "SLIT.KVN",
       noWidth,
       1,
       {"the window cannot be drawn | Window in file unusable, reset to -3000..3000. | window -3000 -3000 3000 3000 "
        "| -"}},
      {"a scale factor that is no number",
       "NAN.KVN",
       PutReal(good, 98, std::nanf("")),
       1,
       {"scaleFactor nan is not a number SCALE can take | - | SCALE offers no factor until one is chosen: \"Choose a "
        "factor from .99 to .50 first.\" | -"}},
      {"an infinite window",
       "INF.KVN",
       PutReal(good, 8, std::numeric_limits<float>::infinity()),
       1,
       {"the window cannot be drawn | Window in file unusable, reset to -3000..3000. | window -3000 -3000 3000 3000 "
        "| -"}},
      {"a palette entry outside the palette",
       "PAL.KVN",
       Put16(Put16(good, 38, 200), 66, -1),
       1,
       {"paletteMap1 200 is no colour of the palette (0..63) | Internal error 102. | in EGA and VGA the drawing is not "
        "opened and the main menu follows; in black and white it opens | -",
        "paletteMap15 -1 is no colour of the palette (0..63) | Internal error 102. | in EGA and VGA the drawing is not "
        "opened and the main menu follows; in black and white it opens | -"}},
      {"a clean setup", "KORVANE.CFG", std::string{3, 0, 2, 0, 'B', ':'}, 0, {}},
      {"a setup of an unknown mode",
       "KORVANE.CFG",
       std::string{7, 0, 2, 0, 'B', ':'},
       1,
       {"display mode 7 is none the program has | - | display mode 30 | -"}},
      {"a cut setup",
       "KORVANE.CFG",
       std::string{3, 0, 9, 0, 'B', ':'},
       1,
       {"damaged: the file ends early, the file ends inside a string at byte 4 | Internal error 104. | the setup is "
        "not read: display mode 30 and the directory B: | 4"}},
  };
  for (const InfoCase& c : cases) {
    // A new folder for each case, as several cases use the same file name, KORVANE.CFG among them.
    CommandFolder folder;
    WriteText(folder / c.file, c.bytes);
    const RunResult r = folder.Run({"info", c.file, "--json"});
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    // With exceptions turned off, output that is not JSON comes back as a discarded value, and the
    // assertion can show the case and the raw text.
    const Json report = Json::parse(r.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << c.name << ": " << r.out;
    std::vector<std::string> problems;
    for (const Json& p : report["problems"]) problems.push_back(ProblemText(p));
    EXPECT_EQ(problems, c.problems) << c.name;
    EXPECT_EQ(report["opensCleanly"], c.status == 0) << c.name;
    // The text report says the same.
    const RunResult text = folder.Run({"info", c.file});
    EXPECT_EQ(text.status, c.status) << c.name;
    // The text report has "none" on the heading's own line, or a line break after the colon and
    // the problems below it, so the two searches cannot be mistaken for each other.
    EXPECT_NE(text.out.find(c.problems.empty() ? "problems: none" : "problems:\n"), std::string::npos) << text.out;
  }
}

TEST(Info, GivesEveryHeaderFieldTheCountsTheBoxAndTheColoursAndStylesUsed) {
  CommandFolder folder;
  // The first line gives the box its least x and z and its greatest y and z, the second its least
  // y and greatest x; the third lies inside. Colour 4 and style F0F0 each occur twice, so a count
  // by line differs from a list of distinct values.
  const std::vector<TestLine> lines = {{{-100, 0, 50}, {200, 300, -400}, 4, -1},
                                       {{0, 0, 0}, {7000, -7000, 10}, 4, std::int16_t(0xF0F0)},
                                       {{1, 2, 3}, {4, 5, 6}, 12, std::int16_t(0xF0F0)}};
  WriteText(folder / "SMALL.KVN", EncodeDrawing(DrawingOf(lines)));
  const RunResult r = folder.Run({"info", "SMALL.KVN", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json report = Json::parse(r.out);
  EXPECT_EQ(report["kind"], "drawing");
  EXPECT_EQ(report["header"].size(), 50u) << "every field of the header";
  // The file stores a 4-byte real, and 0.9 as a float widened to double is not equal to the double
  // 0.9. This passes only if the report writes the short decimal form.
  EXPECT_EQ(report["header"]["scaleFactor"], 0.9);
  EXPECT_EQ(report["header"]["paletteMap15"], 36);
  EXPECT_EQ(report["header"]["reserved110"], 2);
  // Braces holding pairs that start with a string make a JSON object, while the plain numbers of
  // the box below make an array. The outer parentheses keep the commas from splitting the macro's
  // arguments.
  EXPECT_EQ(report["counts"], (Json{{"lines", 3}, {"points", 6}, {"auxRows", 0}}));
  EXPECT_EQ(report["boundingBox"]["min"], (Json{-100, -7000, -400}));
  EXPECT_EQ(report["boundingBox"]["max"], (Json{7000, 300, 50}));
  EXPECT_EQ(report["colours"], (Json{{"4", 2}, {"12", 1}}));
  EXPECT_EQ(report["styles"], (Json{{"F0F0", 2}, {"solid", 1}}));
}

TEST(Info, GivesATemplatesHeaderAndNoCounts) {
  CommandFolder folder;
  WriteText(folder / "KORVANE.TMP", EncodeTemplate(DefaultTemplate()));
  const RunResult r = folder.Run({"info", "KORVANE.TMP", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json report = Json::parse(r.out);
  EXPECT_EQ(report["kind"], "template");
  EXPECT_EQ(report["tag"], kTemplateTag);
  EXPECT_EQ(report["header"].size(), 50u) << "every field of the header";
  EXPECT_EQ(report["header"]["turnAngle"], DefaultTemplate().turnAngle);
  EXPECT_EQ(report["header"]["lineColour"], 15);
  EXPECT_EQ(report["header"]["windowX2"], 3000);
  // The counts are still present for a template, as zeros, so a script can read the same keys for
  // both kinds.
  EXPECT_EQ(report["counts"], (Json{{"lines", 0}, {"points", 0}, {"auxRows", 0}})) << "a template holds no lines";
}

TEST(Info, AMissingFileIsAFailureOfItsOwn) {
  CommandFolder folder;
  const RunResult r = folder.Run({"info", "NONE.KVN"});
  EXPECT_EQ(r.status, 1);
  // The message goes to stderr and stdout stays empty, so a script reading the report gets nothing
  // it could take for one.
  EXPECT_EQ(r.err, "korvane: NONE.KVN: cannot be read: No such file or directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(Info, ARealThatIsNoNumberIsGivenByItsName) {
  CommandFolder folder;
  const std::string good = EncodeDrawing(DrawingOf(VariedLines()));
  // Offset 98 is scaleFactor and 8 is windowX1. JSON has no number for NaN or infinity, and
  // nlohmann would write null for either, so the report has to give them as strings.
  WriteText(folder / "ODD.KVN", PutReal(PutReal(good, 98, std::nanf("")), 8, -std::numeric_limits<float>::infinity()));
  const Json report = Json::parse(folder.Run({"info", "ODD.KVN", "--json"}).out);
  EXPECT_EQ(report["header"]["scaleFactor"], "nan");
  EXPECT_EQ(report["header"]["windowX1"], "-inf");
}

// Bytes that are not UTF-8, in the file or in its name, are shown escaped:
// the report is still text, and JSON that any reader takes.
TEST(Info, BytesThatAreNotUtf8AreShownEscaped) {
  CommandFolder folder;
  // A setup of 5 bytes whose drawing directory is one byte of code page 437.
  const std::string name = "odd\xFF\xC3.CFG";
  // The braces build the string from single bytes, so the zeros are kept: mode 3, length 1, then
  // the one byte 9A, which is U+00DC in code page 437.
  WriteText(folder / name, std::string{3, 0, 1, 0, '\x9A'});
  const RunResult r = folder.Run({"info", name, "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Json report = Json::parse(r.out, nullptr, false);
  // The parser refuses ill-formed UTF-8, so a raw FF or C3 let through from the name would fail
  // here.
  ASSERT_FALSE(report.is_discarded()) << r.out;
  EXPECT_EQ(report["file"], "odd\\xFF\\xC3.CFG");
  EXPECT_EQ(report["fields"]["drawingDirectory"], "\u00DC") << "the directory's code page 437 as Unicode";
  const RunResult text = folder.Run({"info", name});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "file: odd\\xFF\\xC3.CFG");
}

// A name with line breaks is one line of the report: it cannot pass for the
// report's own lines ("opens cleanly: yes" of a file that does not).
TEST(Info, ALineBreakInANameStaysOnItsLine) {
  CommandFolder folder;
  const std::string name = "x\nopens cleanly: yes\r\n.KVN";
  WriteText(folder / name, "not a drawing");
  const RunResult r = folder.Run({"info", name});
  EXPECT_EQ(r.status, 1);
  // Were the first break printed raw, this first line would end at "file: x".
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "file: x\\x0Aopens cleanly: yes\\x0D\\x0A.KVN");
  // In the escaped name "yes" is followed by a backslash, so only a real report line could match.
  EXPECT_EQ(r.out.find("opens cleanly: yes\n"), std::string::npos) << r.out;
}

// What a person asks first, the box in the panel's axes (Z upwards), then
// the named fields; the raw slots only with --all.
TEST(Info, TheTextGivesFirstWhatAPersonAsks) {
  CommandFolder folder;
  // In the panel's axes X = x, Y = -z and Z = y. The z values run from -400 to 50, so negating
  // them swaps the ends and gives Y -50..400; y from 0 to 300 becomes Z. The second line lies
  // inside the box.
  const std::vector<TestLine> lines = {{{-100, 0, 50}, {200, 300, -400}, 4, -1},
                                       {{1, 2, 3}, {4, 5, 6}, 12, std::int16_t(0xF0F0)}};
  WriteText(folder / "SMALL.KVN", EncodeDrawing(DrawingOf(lines)));
  const RunResult r = folder.Run({"info", "SMALL.KVN"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first =
      "file: SMALL.KVN\n"
      "kind: drawing\n"
      "lines: 2\n"
      "points: 4\n"
      "box: X -100..200 Y -50..400 Z 0..300  (Z upwards)\n"
      "colours: 4 (1 line), 12 (1 line)\n"
      "styles: F0F0 (1 line), solid (1 line)\n"
      "problems: none\n"
      "opens cleanly: yes\n";
  EXPECT_EQ(r.out.substr(0, first.size()), first);
  EXPECT_NE(r.out.find("\n  scaleFactor 0.9\n"), std::string::npos);
  EXPECT_EQ(r.out.find("slot13"), std::string::npos) << "no raw slot without --all";
  const RunResult all = folder.Run({"info", "SMALL.KVN", "--all"});
  EXPECT_NE(all.out.find("\n  slot13 "), std::string::npos);
  EXPECT_NE(all.out.find("\n  reserved110 2\n"), std::string::npos);
  const Json report = Json::parse(folder.Run({"info", "SMALL.KVN", "--json"}).out);
  EXPECT_EQ(report["box"], (Json{{"X", {-100, 200}}, {"Y", {-50, 400}}, {"Z", {0, 300}}}));
}

TEST(Info, ATemplatesHeaderIsShownAsADrawings) {
  CommandFolder folder;
  WriteText(folder / "KORVANE.TMP", EncodeTemplate(DefaultTemplate()));
  const RunResult r = folder.Run({"info", "KORVANE.TMP"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string first = "file: KORVANE.TMP\nkind: template\nlines: 0\npoints: 0\n";
  EXPECT_EQ(r.out.substr(0, first.size()), first) << r.out;
  EXPECT_NE(r.out.find("header:\n  windowX1 -3000.0\n"), std::string::npos) << r.out;
}

// A report or a help that cannot be written is no success.
TEST(Info, AReportThatCannotBeWrittenFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  CommandFolder folder;
  WriteText(folder / "KORVANE.TMP", EncodeTemplate(DefaultTemplate()));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"info", "KORVANE.TMP"},
                                               {"info", "KORVANE.TMP", "--json"},
                                               {"export", "--help"},
                                               {"--help"},
                                               {"-h"}}) {
    // The command line is put together here so that stdout can go to /dev/full, where each write
    // fails for want of space. The redirections belong to the program, not to cd, and .err lands
    // in the case's folder because cd has run by then.
    const std::string line = "cd " + Quoted(folder.Path().string()) + " && " + Quoted(KORVANE_BINARY) + " " + [&] {
      std::string joined;
      for (const std::string& a : args) joined += Quoted(a) + " ";
      return joined;
    }() + "> /dev/full 2> .err";
    const int raw = std::system(line.c_str());
    // system returns a wait status, not the exit code. An end by signal becomes -1, so a crash
    // cannot pass for the expected failure.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args[0];
    // rfind with position 0 can match only at the start, which makes this a test of the prefix;
    // the system's reason after it is left open.
    EXPECT_EQ(ReadFile(folder / ".err").rfind("korvane: standard output: cannot be written", 0), 0u)
        << ReadFile(folder / ".err");
  }
}

}  // namespace
}  // namespace korvane::testing
