// Models no drawing can be made of, as a fuzzer or a careless export makes
// them: each refused with a message and status 1, nothing written, within a
// small memory whatever the file's size.
#include "command_run.h"

namespace korvane::testing {
namespace {

// A limit on the address space far below what the readers once asked of
// such files (several gigabytes), far above what a drawing needs. The
// address sanitizer reserves terabytes for its own books, so a build with
// it checks the messages without the limit.
#if defined(__SANITIZE_ADDRESS__)
const std::string kGigabyte;
#else
const std::string kGigabyte = "ulimit -v 1048576; ";
#endif

std::string ObjOfOneLongMaterial() {
  std::string obj = "usemtl " + std::string(100000, 'm') + "\nv 0 0 0\nv 1 0 0\nv 1 1 0\n";
  // 20,000 segments, the same three points over and over.
  for (int i = 0; i < 5000; ++i) obj += "l 1 2 3 1 2\n";
  return obj;
}

std::string DxfOfFaces(std::size_t bytes) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; dxf.size() < bytes; ++i) {
    const std::string x = std::to_string(i);
    dxf += "0\n3DFACE\n8\nFACES\n10\n" + x + "\n20\n0\n30\n0\n11\n" + x + ".5\n21\n0\n31\n0\n12\n" + x +
           ".5\n22\n1\n32\n0\n13\n" + x + "\n23\n1\n33\n0\n";
  }
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

TEST(ImportBounds, ModelsPastADrawingAreRefusedWithinASmallMemory) {
  const struct {
    const char* file;
    std::string bytes;
    std::string said;
  } kCases[] = {
      // The 20,000 segments are one triangle given over and over: merging
      // brings them to 3 lines, and one name serves them all.
      {"long.obj", ObjOfOneLongMaterial(), ""},
      {"faces.dxf", DxfOfFaces(20'000'000), "korvane: faces.dxf: more lines than a drawing holds\n"},
      {"wide.obj", Utf16("v 0 0 0\nv 1 0 0\nl 1 2\n"),
       "korvane: wide.obj: not an OBJ file: byte 1 is not text in UTF-8 or ASCII\n"},
      {"noise.obj", std::string("v 0 0 0\n\x01\x9c\xfe\x00 junk", 18),
       "korvane: noise.obj: not an OBJ file: byte 9 is not text in UTF-8 or ASCII\n"},
      {"noise.dxf", std::string("0\nSECTION\n\x01\x9c\xfe\x00", 14),
       "korvane: noise.dxf: not a DXF file: byte 11 is not text\n"},
      {"ltype.dxf",
       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nLONG\n49\n1e308\n49\n-1e308\n0\nENDTAB\n0\nENDSEC\n"
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n6\nLONG\n10\n0\n11\n1\n0\nENDSEC\n0\nEOF\n",
       "korvane: ltype.dxf: linetype LONG: a pattern longer than any length\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    CommandFolder folder;
    WriteText(folder / c.file, c.bytes);
    const RunResult r = folder.Run({"import", c.file, "-o", "OUT.KVN"}, kGigabyte);
    if (c.said.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(fs::exists(folder / "OUT.KVN"));
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.said);
    EXPECT_FALSE(fs::exists(folder / "OUT.KVN"));
  }
}

// One dash of 1e308 and a gap of 1: the arithmetic of the pattern takes each
// length as its share of the whole, so the line comes in solid, nearly all
// of its pattern being dash, with no arithmetic past the numbers on the way.
TEST(ImportBounds, AHugeDashIsItsShareOfThePattern) {
  CommandFolder folder;
  WriteText(folder / "dash.dxf",
            "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nLONG\n49\n1e308\n49\n-1\n0\nENDTAB\n0\nENDSEC\n"
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n6\nLONG\n10\n0\n11\n100\n0\nENDSEC\n0\nEOF\n");
  const RunResult r = folder.Run({"import", "dash.dxf", "-o", "OUT.KVN", "--scale", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Decoded<DrawingRecord> decoded = DecodeDrawing(ReadFile(folder / "OUT.KVN"), DrawingExtent::Whole);
  const DrawingRecord& record = std::get<DrawingRecord>(decoded);
  ASSERT_EQ(record.body->lines.size(), 1u);
  EXPECT_EQ(std::uint16_t(record.body->lines[0].attrs[1]), 0xFFFF);
}

}  // namespace
}  // namespace korvane::testing
