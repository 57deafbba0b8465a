// The DXF reader on the entities of older and other writers than ezdxf.
#include <gtest/gtest.h>

#include <cstring>
#include <variant>

#include "formats/dxf_file.h"

namespace korvane {
namespace {

// Groups as "code value" pairs, one a line of the file.
std::string Dxf(const std::vector<std::pair<int, std::string>>& groups) {
  std::string text;
  for (const auto& [code, value] : groups) text += "  " + std::to_string(code) + "\r\n" + value + "\r\n";
  return text;
}

std::vector<std::string> Read(const std::string& bytes) {
  const Parsed<DxfModel> parsed = DecodeDxf(bytes);
  if (const auto* error = std::get_if<FormatError>(&parsed)) return {"error: " + error->detail};
  std::vector<std::string> lines;
  for (const ModelLine& l : std::get<DxfModel>(parsed).shapes.lines) {
    char text[160];
    std::snprintf(text, sizeof text, "%g %g %g - %g %g %g %s %04X %s", l.a.x, l.a.y, l.a.z, l.b.x, l.b.y, l.b.z,
                  l.colourName.Text().c_str(), l.style,
                  l.colour ? (std::to_string(l.colour->r) + "," + std::to_string(l.colour->g) + "," +
                              std::to_string(l.colour->b))
                                 .c_str()
                           : "none");
    lines.emplace_back(text);
  }
  return lines;
}

TEST(DxfReader, TwoDimensionalPolylineAtItsElevationClosedWithItsLayersLinetype) {
  const std::string file = Dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {2, "dots"},
                                {73, "2"}, {40, "4.0"}, {49, "1.0"}, {49, "-3.0"}, {0, "ENDTAB"}, {0, "TABLE"},
                                {2, "LAYER"}, {0, "LAYER"}, {2, "plan"}, {62, "3"}, {6, "DOTS"}, {0, "ENDTAB"},
                                {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "PLAN"},
                                {66, "1"}, {10, "0"}, {20, "0"}, {30, "25"}, {70, "1"}, {0, "VERTEX"}, {8, "PLAN"},
                                {10, "0"}, {20, "0"}, {30, "999"}, {0, "VERTEX"}, {10, "10"}, {20, "0"}, {0, "VERTEX"},
                                {10, "10"}, {20, "10"}, {0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}});
  // Elevation 25 is the height (y); DXF Y is -z; the layer's colour 3 is green.
  EXPECT_EQ(Read(file), (std::vector<std::string>{"0 25 -0 - 10 25 -0 PLAN F000 0,255,0",
                                                  "10 25 -0 - 10 25 -10 PLAN F000 0,255,0",
                                                  "10 25 -10 - 0 25 -0 PLAN F000 0,255,0"}));
}

TEST(DxfReader, HiddenFaceEdgesBlocksAndUnknownEntitiesArePassedOver) {
  const std::string file =
      Dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {0, "LINE"}, {10, "5"}, {11, "6"}, {0, "ENDBLK"}, {0, "ENDSEC"},
           {0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {10, "1"}, {40, "3"}, {0, "3DFACE"}, {62, "1"}, {10, "0"},
           {20, "0"}, {11, "1"}, {21, "0"}, {12, "1"}, {22, "1"}, {13, "0"}, {23, "1"}, {70, "5"}, {0, "ENDSEC"},
           {0, "EOF"}});
  // Edges 1 and 3 are hidden (bits 0 and 2): edges 2-3 and 4-1 remain.
  EXPECT_EQ(Read(file), (std::vector<std::string>{"1 0 -0 - 1 0 -1 0 FFFF 255,0,0", "0 0 -1 - 0 0 -0 0 FFFF 255,0,0"}));
}

// Lines of every length up to past two words of eight bytes, with line feeds
// alone or after carriage returns, and a file whose last line has no end:
// each group read whole, its line counted.
TEST(DxfReader, LinesOfEveryLengthAndEndAreReadWhole) {
  for (const char* end : {"\n", "\r\n"}) {
    for (int pad = 0; pad <= 17; ++pad) {
      const std::string blank(std::size_t(pad), ' ');
      std::string file;
      for (const auto& [code, value] : std::vector<std::pair<std::string, std::string>>{
               {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"8", "plan"}, {"10", "1.5"}, {"20", "-2"},
               {"30", "3"}, {"11", "4"}, {"21", "5"}, {"31", "600000.25"}, {"0", "ENDSEC"}, {"0", "EOF"}})
        file += blank + code + end + value + blank + end;
      SCOPED_TRACE(std::to_string(pad) + (end[0] == '\r' ? " CRLF" : " LF"));
      const std::vector<std::string> expected{"1.5 3 2 - 4 600000 -5 PLAN FFFF 255,255,255"};
      EXPECT_EQ(Read(file), expected);
      // The same without the last line's end.
      EXPECT_EQ(Read(file.substr(0, file.size() - std::strlen(end))), expected);
      // A word in place of a number names its line, however long the lines before it.
      std::string bad = file;
      bad.replace(bad.find("600000.25"), 9, "600000.2x");
      EXPECT_EQ(Read(bad), std::vector<std::string>{"error: line 20: not a number: 600000.2x"});
    }
  }
}

// A group code in every form a writer might give it: up to four digits
// between blanks, as nearly every file has it, and the rarer ones around
// that; each read as the same code, or refused naming its line.
TEST(DxfReader, GroupCodesInEveryFormReadAlike) {
  const struct {
    std::string code;
    std::string read;
  } kCases[] = {
      {"10", "7 0 -0"},    {"  10", "7 0 -0"},     {"\t10", "7 0 -0"},      {"10  ", "7 0 -0"},
      {" 10 \r", "7 0 -0"}, {"0010", "7 0 -0"},    {"00010", "7 0 -0"},      {"+10", "7 0 -0"},
      {"20", "0 0 -7"},    {"   1020", "0 0 -0"},  {"1 0", "error: line 7: not a group code: 1 0"},
      {"10x", "error: line 7: not a group code: 10x"}, {"", "error: line 7: not a group code: "},
      {"99999999999", "error: line 7: not a group code: 99999999999"},
  };
  for (const auto& c : kCases) {
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nLINE\n" + c.code + "\n7\n11\n0\n0\nENDSEC\n0\nEOF\n";
    const std::vector<std::string> read = Read(file);
    ASSERT_FALSE(read.empty()) << c.code;
    EXPECT_EQ(read[0].substr(0, read[0].find(" - ")), c.read) << '"' << c.code << '"';
  }
}

TEST(DxfReader, FaultsOfTheFileAreNamed) {
  const struct {
    std::string bytes;
    std::string said;
  } kCases[] = {
      {Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "one"}}), "error: line 8: not a number: one"},
      {"AutoCAD Binary DXF\r\n\x1a", "error: a binary DXF; only the ASCII form is read"},
      {"SECTION\n2\n", "error: line 1: not a group code: SECTION"},
      {Dxf({{0, "SECTION"}, {2, "TABLES"}}), "error: the file ends inside its TABLES section"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string> read = Read(c.bytes);
    EXPECT_EQ(read.empty() ? std::string() : read[0], c.said) << c.bytes;
  }
}

TEST(DxfReader, DashPatternsOfLinetypes) {
  const struct {
    std::vector<double> elements;
    std::uint16_t pattern;
  } kCases[] = {
      {{}, 0xFFFF},              {{1, -1}, 0xFF00},          {{-1, 1}, 0x00FF},
      {{0.5, -0.5, 0.5, -0.5}, 0xF0F0}, {{0, -1}, 0x8000}, {{3, -1}, 0xFFF0}, {{0, -0.5, 0, -0.5}, 0x8080},
  };
  for (const auto& c : kCases) EXPECT_EQ(DashPatternOf(c.elements), c.pattern) << c.elements.size();
}

}  // namespace
}  // namespace korvane
