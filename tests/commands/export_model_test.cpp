// Exports to DXF and OBJ, opened by the readers people use.
#include <map>
#include <set>

#include "command_run.h"
#include "exchange_formats/colours.h"
#include "exchange_formats/dxf_file.h"

namespace korvane::testing {
namespace {

struct Saved {
  CommandFolder folder;
  DrawingRecord record;
  explicit Saved(const std::vector<TestLine>& lines = VariedLines()) : record(DrawingOf(lines)) {
    WriteText(folder / "VARIED.KVN", EncodeDrawing(record));
  }
};

// ezdxf's own reading of a DXF: its audit, and every LINE as
// "layer linetype x1 y1 z1 x2 y2 z2", one a line.
std::string EzdxfLines(const CommandFolder& folder, const std::string& file) {
  WriteText(folder / "read.py",
            "import ezdxf, sys\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "auditor = doc.audit()\n"
            "print('audit', len(auditor.errors), len(auditor.fixes))\n"
            "for e in doc.modelspace():\n"
            "    s, t = e.dxf.start, e.dxf.end\n"
            "    print(e.dxftype(), e.dxf.layer, e.dxf.linetype, doc.layers.get(e.dxf.layer).color,\n"
            "          *('%r' % v for v in (s.x, s.y, s.z, t.x, t.y, t.z)))\n");
  const std::string out = (folder / "read.txt").string();
  const std::string line = "/usr/bin/python3 " + Quoted((folder / "read.py").string()) + " " +
                           Quoted((folder / file).string()) + " > " + Quoted(out) + " 2>&1";
  EXPECT_EQ(std::system(line.c_str()), 0) << ReadFile(out);
  return ReadFile(out);
}

TEST(ExportDxf, EzdxfReadsEveryLineExactlyWithoutErrorsOrFixes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the DXF is not checked by ezdxf";
  Saved s;
  const RunResult r = s.folder.Run({"export", "VARIED.KVN", "-o", "varied.dxf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::istringstream read(EzdxfLines(s.folder, "varied.dxf"));
  std::string first;
  std::getline(read, first);
  EXPECT_EQ(first, "audit 0 0");

  const AttributeColours colours = VgaAttributeColours(s.record.header.paletteMap);
  const DrawingBody& body = *s.record.body;
  std::size_t k = 0;
  for (std::string row; std::getline(read, row); ++k) {
    ASSERT_LT(k, body.lines.size()) << row;
    const LineRecord& line = body.lines[k];
    const Point3 a = body.points[std::size_t(line.ends[0] - 1)], b = body.points[std::size_t(line.ends[1] - 1)];
    const std::string linetype = LinetypeName(std::uint16_t(line.attrs[1]));
    // The status panel's axes: X = x, Y = -z, Z = y, each exactly.
    auto coordinate = [](int v) { return std::to_string(v) + ".0"; };
    const std::string expected = "LINE COLOUR-" + std::to_string(line.attrs[0]) + " " + linetype + " " +
                                 std::to_string(NearestDxfColour(colours[std::size_t(line.attrs[0])])) + " " +
                                 coordinate(a.x) + " " + coordinate(-a.z) + " " + coordinate(a.y) + " " +
                                 coordinate(b.x) + " " + coordinate(-b.z) + " " + coordinate(b.y);
    EXPECT_EQ(row, expected) << "line " << k + 1;
  }
  EXPECT_EQ(k, body.lines.size());
}

TEST(ExportDxf, NearestColourIndexIsNotTheEgaNumber) {
  // EGA's white, 15, is a brownish red as a DXF index; the nearest index is 7.
  EXPECT_EQ(NearestDxfColour(Rgb{255, 255, 255}), 7);
  EXPECT_EQ(NearestDxfColour(Rgb{255, 0, 0}), 1);
  EXPECT_EQ(NearestDxfColour(Rgb{0, 0, 255}), 5);
}

// assimp's count of a file's vertices and lines ("Vertices:" and "Faces:" of a mesh of lines).
std::map<std::string, std::string> AssimpInfo(const CommandFolder& folder, const std::string& file) {
  const std::string out = (folder / "assimp.txt").string();
  const std::string line =
      "cd " + Quoted(folder.Path().string()) + " && assimp info " + Quoted(file) + " > " + Quoted(out) + " 2>&1";
  EXPECT_EQ(std::system(line.c_str()), 0) << ReadFile(out);
  std::map<std::string, std::string> fields;
  std::istringstream in(ReadFile(out));
  for (std::string row; std::getline(in, row);) {
    const std::size_t colon = row.find(':');
    if (colon == std::string::npos || row.rfind(' ', 0) == 0) continue;
    std::string value = row.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    fields.emplace(row.substr(0, colon), value);
  }
  return fields;
}

TEST(ExportObj, AssimpCountsTheDistinctPointsAndEveryLine) {
  if (!HaveTool("command -v assimp")) GTEST_SKIP() << "assimp-utils is not installed: the OBJ is not checked by assimp";
  // assimp takes a line from a point to itself for a point of its own; here every line has length.
  std::vector<TestLine> lines = VariedLines();
  std::erase_if(lines, [](const TestLine& l) { return l.a == l.b; });
  Saved s(lines);
  const RunResult r = s.folder.Run({"export", "VARIED.KVN", "-o", "varied.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The file has one vertex per distinct point; assimp makes a mesh of each
  // material, so a point that lines of two colours share is counted in each.
  std::set<std::tuple<int, int, int>> distinct;
  std::map<int, std::set<std::tuple<int, int, int>>> byColour;
  const DrawingBody& body = *s.record.body;
  for (const LineRecord& line : body.lines)
    for (const std::int16_t end : line.ends) {
      const Point3& p = body.points[std::size_t(end - 1)];
      distinct.insert({p.x, p.y, p.z});
      byColour[line.attrs[0]].insert({p.x, p.y, p.z});
    }
  std::size_t perMesh = 0;
  for (const auto& [colour, points] : byColour) perMesh += points.size();
  const std::string obj = ReadFile(s.folder / "varied.obj");
  std::size_t vertices = 0;
  for (std::size_t at = obj.find("\nv "); at != std::string::npos; at = obj.find("\nv ", at + 1)) ++vertices;
  EXPECT_EQ(vertices, distinct.size());
  const auto info = AssimpInfo(s.folder, "varied.obj");
  EXPECT_EQ(info.at("Vertices"), std::to_string(perMesh));
  EXPECT_EQ(info.at("Faces"), std::to_string(s.record.body->lines.size()));
  EXPECT_EQ(info.at("Primitive Types"), "lines");
  // One material for each colour the lines have, from the library beside it.
  std::set<int> used;
  for (const LineRecord& line : s.record.body->lines) used.insert(line.attrs[0]);
  EXPECT_EQ(info.at("Materials"), std::to_string(used.size()));
  EXPECT_NE(obj.find("mtllib varied.mtl\n"), std::string::npos);
  for (std::size_t at = obj.find("\nl "); at != std::string::npos; at = obj.find("\nl ", at + 1))
    EXPECT_EQ(std::count(obj.begin() + long(at) + 1, obj.begin() + long(obj.find('\n', at + 1)), ' '), 2)
        << "every l has two points";
}

TEST(ExportObj, MaterialLibraryHoldsEachAttributesColour) {
  Saved s;
  ASSERT_EQ(s.folder.Run({"export", "VARIED.KVN", "-o", "varied.obj"}).status, 0);
  const std::string mtl = ReadFile(s.folder / "varied.mtl");
  // Attribute 15 is colour number 36 here: VGA's (63, 5, 0).
  EXPECT_NE(mtl.find("newmtl colour-15\nKd 1.000000 0.078431 0.000000\n"), std::string::npos) << mtl;
  // Attribute 1 is colour number 1: blue 40 of 63.
  EXPECT_NE(mtl.find("newmtl colour-1\nKd 0.000000 0.000000 0.635294\n"), std::string::npos) << mtl;
}

// A name with line breaks cannot write statements into the model: the
// drawing's name is a comment on one line, and the library of a model whose
// name would break its mtllib line is named without the break.
TEST(ExportObj, ALineBreakInANameWritesNoStatement) {
  Saved s;
  const std::string drawing = "x\nv 9 9 9\nl 1 2.KVN";
  fs::copy_file(s.folder / "VARIED.KVN", s.folder / drawing);
  ASSERT_EQ(s.folder.Run({"export", drawing, "-o", "named.obj"}).status, 0);
  for (const char* file : {"named.obj", "named.mtl"}) {
    const std::string text = ReadFile(s.folder / file);
    EXPECT_EQ(text.substr(0, 24), "# x\\x0Av 9 9 9\\x0Al 1 2:") << file;
    EXPECT_EQ(text.find("\nv 9 9 9"), std::string::npos) << file;
  }
  ASSERT_EQ(s.folder.Run({"export", "VARIED.KVN", "-o", "a\nv 1 1 1\n.obj"}).status, 0);
  const std::string obj = ReadFile(s.folder / "a\nv 1 1 1\n.obj");
  EXPECT_NE(obj.find("\nmtllib a_v_1_1_1_.mtl\n"), std::string::npos) << obj;
  EXPECT_EQ(obj.find("\nv 1 1 1\n"), std::string::npos) << obj;
  EXPECT_TRUE(fs::is_regular_file(s.folder / "a_v_1_1_1_.mtl"));
}

}  // namespace
}  // namespace korvane::testing
