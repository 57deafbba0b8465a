// Bad input on the command line: each its message on stderr and its exit
// status, nothing written and no file left half made.
#include <functional>

#include "command_run.h"

namespace korvane::testing {
namespace {

// Builds a chain in which line k joins points k and k + 1, counted from 1 as OBJ does. It needs
// one point more than it has lines: 5000 lines take 5001 points, which is within the 6000 allowed,
// so the limit of 3000 lines is the one exceeded.
std::string ModelOfLines(int lines) {
  std::string obj;
  // x grows by 1 from point to point, so no line has zero length and no two lines are the same.
  for (int k = 0; k <= lines; ++k) obj += "v " + std::to_string(k) + " " + std::to_string(k % 7) + " 0\n";
  for (int k = 1; k <= lines; ++k) obj += "l " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
  return obj;
}

// A sound model of four lines closing on its first point. Cases that import it unchanged therefore
// fail on their options or output name, not on the model.
const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nl 1 2 3 4 1\n";

// Bytes of a fixed sequence that looks like nothing.
std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // The seed may be any number but 0, from which these shifts would give 0 forever. Being fixed,
  // it gives the same bytes on every run.
  std::uint32_t x = 2463534242u;
  for (char& c : bytes) {
    // The three steps must run in this order, which the commas ensure. Bits shifted out above 32
    // are lost, as x is unsigned and 32 bits wide.
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x & 0xFF);
  }
  return bytes;
}

// ASCII text as UTF-16, little end first, with its byte-order mark.
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  // The braces make a string of two characters, the letter and a zero byte. With parentheses it
  // would be a count followed by a fill character. A zero high byte is right for ASCII only.
  for (const char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// One run of the command: setUp prepares the folder, args are passed, and the rest is what must
// come of it.
struct BadCase {
  const char* name;
  // Runs before the folder is recorded, so what it leaves there counts as already present.
  std::function<void(const CommandFolder&)> setUp;
  std::vector<std::string> args;
  // In these cases 2 means the command line itself is refused, and 1 that a file could not be
  // read, used or written.
  int status;
  std::string message;        // stderr begins with it
  bool unprivileged = false;  // run where file permissions hold
};

TEST(BadInput, EachHasItsMessageAndStatusAndWritesNothing) {
  // Some setUp functions hold this by reference, so it has to live until the loop below has run
  // them.
  const std::string drawing = EncodeDrawing(DrawingOf(VariedLines()));
  // Not const, because the scale cases are appended further down. Two cases rest on arithmetic: x
  // = 80 scaled by 100 is 8000, beyond the 7000 limit, and the points of z.obj lie 0.0001 apart,
  // so both its lines count as zero length. The second of them repeats the first backwards, yet is
  // reported among the zero lengths and not as given twice.
  std::vector<BadCase> cases = {
      {"missing file",
       [](const CommandFolder&) {},
       {"export", "NOPE.KVN", "-o", "nope.png"},
       1,
       "korvane: NOPE.KVN: cannot be read: No such file or directory\n"},
      {"truncated drawing",
       [&](const CommandFolder& f) { WriteText(f / "CUT.KVN", drawing.substr(0, 300)); },
       {"export", "CUT.KVN", "-o", "cut.dxf"},
       1,
       "korvane: CUT.KVN: damaged: the file ends early, the file ends inside"},
      {"not a drawing",
       [](const CommandFolder& f) { WriteText(f / "TEXT.KVN", "hello, world\n"); },
       {"export", "TEXT.KVN", "-o", "text.svg"},
       1,
       "korvane: TEXT.KVN: not a drawing file"},
      {"OBJ index out of range",
       [](const CommandFolder& f) { WriteText(f / "bad.obj", "v 0 0 0\nv 1 1 1\n# a line\nl 1 3\n"); },
       {"import", "bad.obj", "-o", "BAD.KVN"},
       1,
       "korvane: bad.obj: line 4: vertex 3 of 2, out of range\n"},
      {"OBJ number that is none",
       [](const CommandFolder& f) { WriteText(f / "bad.obj", "v 0 0 zero\n"); },
       {"import", "bad.obj", "-o", "BAD.KVN"},
       1,
       "korvane: bad.obj: cannot be read: line 1: not a number: zero\n"},
      {"DXF cut inside a section",
       [&](const CommandFolder& f) {
         // The DXF to cut comes from the export command itself, so the cut falls in a file laid
         // out as the program writes it.
         WriteText(f / "WHOLE.KVN", drawing);
         // A failure here leaves only the setUp function; the case still runs afterwards.
         ASSERT_EQ(f.Run({"export", "WHOLE.KVN", "-o", "whole.dxf"}).status, 0);
         const std::string dxf = ReadFile(f / "whole.dxf");
         // Cuts just before the group that opens a LINE, so the last entity is whole and only the
         // end of the section is lacking. If the marker were not found, substr would keep the
         // entire text and nothing would be cut.
         WriteText(f / "cut.dxf", dxf.substr(0, dxf.find("0\nLINE\n8\nCOLOUR-9")));
         // Both helper files go, which leaves cut.dxf alone in the folder for the run.
         fs::remove(f / "whole.dxf");
         fs::remove(f / "WHOLE.KVN");
       },
       {"import", "cut.dxf", "-o", "CUT.KVN"},
       1,
       "korvane: cut.dxf: damaged: the file ends inside its ENTITIES section\n"},
      {"DXF cut inside a group",
       [](const CommandFolder& f) { WriteText(f / "cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n"); },
       {"import", "cut.dxf", "-o", "CUT.KVN"},
       1,
       "korvane: cut.dxf: damaged: line 7: group 10 without its value\n"},
      {"model of 5000 lines",
       [](const CommandFolder& f) { WriteText(f / "big.obj", ModelOfLines(5000)); },
       {"import", "big.obj", "-o", "BIG.KVN"},
       1,
       "korvane: big.obj: 5000 lines, more than a drawing holds (3000 lines, 6000 points, two to a line); "
       "nothing written\n"},
      {"model of 5000 lines over an old drawing",
       [](const CommandFolder& f) {
         WriteText(f / "big.obj", ModelOfLines(5000));
         // Need not be a real drawing: it is there so that its bytes can be compared after the
         // failed import.
         WriteText(f / "BIG.KVN", "the old drawing");
       },
       {"import", "big.obj", "-o", "BIG.KVN"},
       1,
       "korvane: big.obj: 5000 lines, more than a drawing holds"},
      {"scaled out of the space",
       [](const CommandFolder& f) { WriteText(f / "far.obj", "v 0 0 0\nv 80 0 0\nl 1 2\n"); },
       {"import", "far.obj", "-o", "FAR.KVN", "--scale", "100"},
       1,
       "korvane: far.obj: the point 80 0 0 lies outside the drawing space (-7000..7000) when scaled by 100; "
       "nothing written\n"},
      {"read-only output folder",
       [&](const CommandFolder& f) {
         WriteText(f / "WHOLE.KVN", drawing);
         fs::create_directory(f / "locked");
         // Taking away the write bits stops new files from being made in the folder. Read and
         // execute stay, so the test can still look inside afterwards. Root is not held back by
         // these bits, hence the unprivileged flag on this case.
         fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       {"export", "WHOLE.KVN", "-o", "locked/whole.dxf"},
       1,
       "korvane: locked/whole.dxf: cannot be written: Permission denied\n",
       true},
      {"unknown option",
       [](const CommandFolder&) {},
       {"export", "X.KVN", "-o", "x.png", "--bogus"},
       2,
       "korvane: The following argument was not expected: --bogus\n"},
      {"unknown mode",
       [](const CommandFolder&) {},
       {"export", "X.KVN", "-o", "x.png", "--mode", "hercules"},
       2,
       "korvane: --mode: hercules not in"},
      {"unknown extension",
       [](const CommandFolder&) {},
       {"export", "X.KVN", "-o", "x.bmp"},
       2,
       "korvane: x.bmp: not .png, .svg, .obj or .dxf; give --format\n"},
      {"two outputs asked",
       [](const CommandFolder&) {},
       {"export", "X.KVN", "-o", "x.png", "-d", "."},
       2,
       "korvane: export wants one of -o FILE and -d FOLDER\n"},
      {"fit and scale",
       [](const CommandFolder&) {},
       {"import", "x.obj", "-o", "X.KVN", "--fit", "--scale", "2"},
       2,
       "korvane: --fit excludes --scale\n"},
      {"no command", [](const CommandFolder&) {}, {"import"}, 2, "korvane: models is required\n"},
      {"a drawing named as a model",
       [](const CommandFolder& f) { WriteText(f / "s.obj", kSquare); },
       {"import", "s.obj", "-o", "X.obj"},
       2,
       "korvane: X.obj: a drawing is written to a name ending in .KVN\n"},
      {"a drawing named as a model, over the model",
       [](const CommandFolder& f) { WriteText(f / "s.obj", kSquare); },
       {"import", "s.obj", "-o", "s.obj"},
       2,
       "korvane: s.obj: a drawing is written to a name ending in .KVN\n"},
      {"an empty model",
       [](const CommandFolder& f) { WriteText(f / "e.obj", ""); },
       {"import", "e.obj", "-o", "E.KVN"},
       1,
       "korvane: e.obj: no lines to import: 0 points and no lines; nothing written\n"},
      {"a model of points only",
       [](const CommandFolder& f) { WriteText(f / "p.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"); },
       {"import", "p.obj", "-o", "P.KVN"},
       1,
       "korvane: p.obj: no lines to import: 3 points and no lines; nothing written\n"},
      {"a model of points only, over an old drawing",
       [](const CommandFolder& f) {
         WriteText(f / "p.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
         // The output name is already taken, so the import must fail before it touches the old
         // file.
         WriteText(f / "P.KVN", "the old drawing");
       },
       {"import", "p.obj", "-o", "P.KVN"},
       1,
       "korvane: p.obj: no lines to import: 3 points"},
      {"a model whose every line is dropped",
       [](const CommandFolder& f) { WriteText(f / "z.obj", "v 0 0 0\nv 0 0 0.0001\nl 1 2\nl 2 1\n"); },
       {"import", "z.obj", "-o", "Z.KVN", "--scale", "1"},
       1,
       "korvane: z.obj: no lines to import: each of its 2 lines was dropped (2 of zero length, 0 given twice); "
       "nothing written\n"},
      {"random bytes named .obj",
       [](const CommandFolder& f) { WriteText(f / "r.obj", RandomBytes(100000)); },
       {"import", "r.obj", "-o", "R.KVN"},
       1,
       "korvane: r.obj: "},
      {"a UTF-16 model",
       [](const CommandFolder& f) { WriteText(f / "u.obj", Utf16(kSquare)); },
       {"import", "u.obj", "-o", "U.KVN"},
       1,
       "korvane: u.obj: "},
      {"a DXF without entities",
       [](const CommandFolder& f) { WriteText(f / "e.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"); },
       {"import", "e.dxf", "-o", "E.KVN"},
       1,
       "korvane: e.dxf: no lines to import: "},
      {"an empty DXF",
       [](const CommandFolder& f) { WriteText(f / "e.dxf", ""); },
       {"import", "e.dxf", "-d", "."},
       1,
       "korvane: e.dxf: "},
      // A drawing, template or setup is read no further than the longest drawing.
      {"a drawing a byte longer than any can be",
       [](const CommandFolder& f) {
         // The file has to exist before resize_file can lengthen it. Growing it this way fills it
         // with zeros without building the contents in memory, and one byte over the limit is the
         // shortest length that must be refused.
         WriteText(f / "LONG.KVN", "");
         fs::resize_file(f / "LONG.KVN", kMaxDrawingFileBytes + 1);
       },
       {"export", "LONG.KVN", "-o", "long.dxf"},
       1,
       "korvane: LONG.KVN: is longer than any drawing can be\n"},
      {"/dev/zero named as a drawing",
       [](const CommandFolder&) {},
       {"export", "/dev/zero", "--format", "dxf", "-o", "zero.dxf"},
       1,
       "korvane: /dev/zero: is longer than any drawing can be\n"},
      {"/dev/zero named as a template",
       [](const CommandFolder& f) { WriteText(f / "s.obj", kSquare); },
       {"import", "s.obj", "-o", "S.KVN", "--template", "/dev/zero"},
       1,
       "korvane: /dev/zero: is longer than any drawing can be\n"},
      {"/dev/zero shown by info",
       [](const CommandFolder&) {},
       {"info", "/dev/zero"},
       1,
       "korvane: /dev/zero: is longer than any drawing can be\n"},
  };
  // A scale that is no factor above 0, however the number is written.
  for (const char* scale : {"inf", "1e999", "", "0", "-2", "nan", "2x", "-inf"})
    cases.push_back({"--scale",
                     [](const CommandFolder& f) { WriteText(f / "s.obj", kSquare); },
                     {"import", "s.obj", "-o", "S.KVN", "--scale", scale},
                     2,
                     std::string("korvane: --scale wants a factor above 0, not \"") + scale + "\"\n"});
  // Each case gets an empty folder of its own, so no file from an earlier case can hide or cause a
  // failure.
  for (const BadCase& c : cases) {
    CommandFolder folder;
    c.setUp(folder);
    std::string prefix;
    if (c.unprivileged) {
      // Gives the text to put before the command so that it runs without root's rights, or nothing
      // when that can't be done.
      const std::optional<std::string> as = AsUnprivileged();
      if (!as) {
        std::cout << "[" << c.name << "] skipped: running as root without setpriv, file permissions do not hold\n";
        // Passes over this case alone; GTEST_SKIP would end the test and drop the cases after it.
        continue;
      }
      prefix = *as;
    }
    // Taken after setUp and before the run. The names show files added or removed; the contents
    // below show a file overwritten under its old name, such as s.obj given as its own output.
    const std::vector<std::string> before = folder.Entries();
    const std::map<std::string, std::string> contents = [&] {
      std::map<std::string, std::string> m;
      for (const std::string& name : before)
        if (fs::is_regular_file(folder / name)) m[name] = ReadFile(folder / name);
      return m;
    }();
    const RunResult r = folder.Run(c.args, prefix);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    // Compares only as many characters as the case gives, so a message may stop where the wording
    // varies. A shorter stderr is compared whole and fails.
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(folder.Entries(), before) << c.name << ": files were written";
    for (const auto& [name, bytes] : contents) EXPECT_EQ(ReadFile(folder / name), bytes) << c.name << ": " << name;
    // The one case that makes this folder aims its output inside it, so the folder itself is
    // checked for a half-made file. The other cases have no such folder and pass by.
    if (fs::is_directory(folder / "locked")) {
      EXPECT_TRUE(fs::is_empty(folder / "locked")) << c.name;
    }
  }
}

TEST(BadInput, OneBadDrawingAmongSeveralStillLetsTheOthersThrough) {
  CommandFolder folder;
  WriteText(folder / "GOOD.KVN", EncodeDrawing(DrawingOf(VariedLines())));
  // The same drawing cut to 50 bytes, so its being short is all that sets it apart from the good
  // one.
  WriteText(folder / "BAD.KVN", EncodeDrawing(DrawingOf(VariedLines())).substr(0, 50));
  fs::create_directory(folder / "out");
  // With -d each output takes its drawing's name and the format's extension, so GOOD.KVN becomes
  // out/GOOD.dxf.
  const RunResult r = folder.Run({"export", "GOOD.KVN", "BAD.KVN", "-d", "out", "--format", "dxf"});
  // One failure is enough to make the status of the whole run 1, even though the other file was
  // written.
  EXPECT_EQ(r.status, 1);
  // 24 is the length of the expected text. As stderr must begin with it, nothing may be printed
  // about the good drawing first.
  EXPECT_EQ(r.err.substr(0, 24), "korvane: BAD.KVN: damage") << r.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "GOOD.dxf"));
  EXPECT_FALSE(fs::exists(folder / "out" / "BAD.dxf"));
}

TEST(BadInput, HelpIsOnStandardOutputWithStatusZero) {
  CommandFolder folder;
  // The type is spelled out on the first element because the list takes its element type from
  // there; bare braces alone would give it none.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "--help"}, {"import", "--help"}}) {
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_NE(r.out.find("Usage: korvane " + args[0]), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Examples:"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// A model whose reading wants more memory than the process may have: the
// command says so and ends with status 1, never aborts, and leaves no file.
TEST(BadInput, RunningOutOfMemoryIsAMessageNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not run under ulimit -v";
#endif
  CommandFolder folder;
  // One long material name over 20,000 segments.
  std::string model = "usemtl " + std::string(150000, 'm') + "\n";
  // All points go on a single l line, so 20,001 points make 20,000 segments under one material.
  // The file stays well below a megabyte, but a copy of the 150,000-character name for each
  // segment would come to 3,000,000,000 bytes.
  std::string line = "l";
  for (int k = 0; k <= 20000; ++k) {
    model += "v " + std::to_string(k) + " 0 0\n";
    line += " " + std::to_string(k + 1);
  }
  WriteText(folder / "long.obj", model + line + "\n");
  // The prefix is shell text, so the limit binds the command and not the test process. ulimit -v
  // counts in units of 1024 bytes, which makes this about 1 GB.
  const RunResult r = folder.Run({"import", "long.obj", "-o", "LONG.KVN"}, "ulimit -v 1000000 && ");
  // Status 1 also rules out an abort, which a shell would report as 134.
  ASSERT_EQ(r.status, 1) << r.err;
  // Searching backwards from position 0 can match only at the very start, so this asks whether
  // stderr begins with the program's name. The wording after it is left open.
  EXPECT_EQ(r.err.rfind("korvane: ", 0), 0u) << r.err;
  // Only the model remains: neither LONG.KVN nor any file on the way to it may be left.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"long.obj"});
}

}  // namespace
}  // namespace korvane::testing
