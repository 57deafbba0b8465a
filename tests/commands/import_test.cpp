// Models in: OBJ and DXF made into drawings, round trips through the exports,
// and a DXF written by another program.
#include <functional>
#include <map>
#include <variant>

#include "command_run.h"
#include "exchange_formats/colours.h"

namespace korvane::testing {
namespace {

// A failed decode is recorded as a non-fatal failure with the path, and an empty record is
// returned. Without that early return std::get would throw on the wrong alternative and hide the
// path.
DrawingRecord ReadDrawing(const fs::path& path) {
  Decoded<DrawingRecord> decoded = DecodeDrawing(ReadFile(path), DrawingExtent::Whole);
  EXPECT_TRUE(std::holds_alternative<DrawingRecord>(decoded)) << path;
  if (!std::holds_alternative<DrawingRecord>(decoded)) return {};
  return std::get<DrawingRecord>(decoded);
}

// A drawing's lines as "x y z - x y z colour style", in order.
std::vector<std::string> LinesOf(const DrawingRecord& record, bool withStyle) {
  std::vector<std::string> lines;
  // A record without a body gives an empty list, so a comparison against expected lines fails
  // instead of reading through an empty body.
  if (!record.body) return lines;
  const DrawingBody& body = *record.body;
  for (const LineRecord& line : body.lines) {
    std::string text;
    for (const std::int16_t end : line.ends) {
      // Ends count points from 1: DrawingOf gives its first line the ends 1 and 2, which are
      // points[0] and points[1].
      const Point3& p = body.points[std::size_t(end - 1)];
      // The dash follows each point, the second one too, so a line from the origin to x 200 in
      // colour 1 reads "0 0 0 - 200 0 0 - 1".
      text += std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + " - ";
    }
    text += std::to_string(line.attrs[0]);
    // The dash pattern prints as a signed 16-bit number: -1 is a continuous line and 0xFF00 reads
    // -256.
    if (withStyle) text += " " + std::to_string(line.attrs[1]);
    lines.push_back(text);
  }
  return lines;
}

// VariedLines ends with a single point, a line from (500, 500, 500) to itself. Import drops lines
// of zero length and reports them on standard error, so keeping it would break both the
// empty-error check and the line-by-line comparison. Of the 19 lines, 18 remain.
std::vector<TestLine> LinesWithLength() {
  std::vector<TestLine> lines = VariedLines();
  std::erase_if(lines, [](const TestLine& l) { return l.a == l.b; });
  return lines;
}

TEST(ImportRoundTrip, ExportedObjAndDxfGiveBackTheSameLines) {
  const struct {
    const char* file;
    bool keepsStyle;  // OBJ has no dash patterns; DXF's linetypes keep them
  } kCases[] = {{"round.obj", false}, {"round.dxf", true}};
  for (const auto& c : kCases) {
    CommandFolder folder;
    const DrawingRecord original = DrawingOf(LinesWithLength());
    WriteText(folder / "ROUND.KVN", EncodeDrawing(original));
    ASSERT_EQ(folder.Run({"export", "ROUND.KVN", "-o", c.file}).status, 0) << c.file;
    const RunResult r = folder.Run({"import", c.file, "-o", "BACK.KVN", "--scale", "1"});
    ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.file;
    const DrawingRecord back = ReadDrawing(folder / "BACK.KVN");
    EXPECT_EQ(LinesOf(back, c.keepsStyle), LinesOf(original, c.keepsStyle)) << c.file;
    EXPECT_EQ(back.header.hasImage, 1) << c.file;
    // Each line owns its two points, as in every drawing the program makes.
    for (std::size_t k = 0; k < back.body->lines.size(); ++k)
      EXPECT_EQ(back.body->lines[k].ends,
                (std::array<std::int16_t, 2>{std::int16_t(2 * k + 1), std::int16_t(2 * k + 2)}));
  }
}

TEST(ImportRoundTrip, TheNewDrawingTakesTheTemplateOfTheCurrentFolder) {
  CommandFolder folder;
  TemplateValues values = DefaultTemplate();
  values.backgroundColour = 1;
  values.turnAngle = 45;
  values.lineColour = 9;
  // The template must be in place before the run: Run changes into this folder first, which makes
  // it the current folder where import looks for KORVANE.TMP.
  WriteText(folder / "KORVANE.TMP", EncodeTemplate(values));
  WriteText(folder / "one.obj", "v 0 0 0\nv 100 0 0\nl 1 2\n");
  ASSERT_EQ(folder.Run({"import", "one.obj", "-o", "ONE.KVN"}).status, 0);
  const DrawingRecord drawing = ReadDrawing(folder / "ONE.KVN");
  EXPECT_EQ(drawing.tag, kDrawingTag);
  EXPECT_EQ(drawing.header.backgroundColour, 1);
  EXPECT_EQ(drawing.header.turnAngle, 45);
  // Fatal, because the checks below index the first line and its two points.
  ASSERT_EQ(drawing.body->lines.size(), 1u);
  EXPECT_EQ(drawing.body->lines[0].attrs[0], 9) << "a line without a colour takes the template's line colour";
  // Fitted: centred on the origin, as wide as the window's room allows.
  EXPECT_EQ(drawing.body->points[0].x, -drawing.body->points[1].x);
  // With no --scale given, the 100-unit line grows to more than 4000 and at most 6000 units, a
  // factor above 40 and up to 60.
  EXPECT_GT(drawing.body->points[1].x, 2000);
  EXPECT_LE(drawing.body->points[1].x, 3000);
}

TEST(ImportObj, ReadsFacesOncePerEdgeNegativeIndicesContinuationsAndMaterials) {
  CommandFolder folder;
  WriteText(folder / "parts.mtl", "newmtl blue\nKd 0 0 0.64\nnewmtl green\nKd 0.0 0.7 0.0\n");
  WriteText(folder / "parts.obj",
            "# two triangles sharing an edge, and a line\n"
            "mtllib parts.mtl\n"
            "o parts\n"
            "v 0 0 0 1.0\n"
            "v 100 0 0\n"
            "v 100 100 0\n"
            "v 0 100 \\\n"
            "  0\n"
            "g faces\n"
            "usemtl blue\n"
            "f 1/1/1 2/2/2 3/3/3\n"
            "f -4 -2 -1\n"
            "usemtl green\n"
            "l 1 3 4\n");
  const RunResult r = folder.Run({"import", "parts.obj", "-o", "PARTS.KVN", "--scale", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Faces: 1-2, 2-3, 3-1, then 1-3 (given before, dropped), 3-4, 4-1; the
  // line 1-3 (given before, dropped) and 3-4 (given before, dropped).
  EXPECT_EQ(r.err, "korvane: parts.obj: 3 lines given twice dropped\n");
  const DrawingRecord drawing = ReadDrawing(folder / "PARTS.KVN");
  EXPECT_EQ(LinesOf(drawing, false),
            (std::vector<std::string>{"0 0 0 - 200 0 0 - 1", "200 0 0 - 200 200 0 - 1", "200 200 0 - 0 0 0 - 1",
                                      "200 200 0 - 0 200 0 - 1", "0 200 0 - 0 0 0 - 1"}));
}

TEST(ImportObj, PointsThatRoundToOnePlaceAreMergedAndSaidSo) {
  CommandFolder folder;
  // 0.2 and 0.4 round to 0, where the first vertex is: two points merged; then
  // 1-2 has no length, and 3-4 joins the same two points as 1-4.
  WriteText(folder / "near.obj", "v 0 0 0\nv 0.2 0 0\nv 0.4 0 0\nv 10 0 0\nl 1 4\nl 1 2\nl 3 4\n");
  // Scale 1 makes the rounding act on the file's own numbers; a larger scale could move 0.2 and
  // 0.4 to separate places.
  const RunResult r = folder.Run({"import", "near.obj", "-o", "NEAR.KVN", "--scale", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Merged and dropped items are notes, not failures: the status stays 0. The note also switches
  // between singular and plural with each count.
  EXPECT_EQ(r.err,
            "korvane: near.obj: 2 points merged with another, 1 line of zero length dropped, 1 line given twice "
            "dropped\n");
  // Colour 15 is what a line gets here with neither a material nor a KORVANE.TMP in the folder.
  EXPECT_EQ(LinesOf(ReadDrawing(folder / "NEAR.KVN"), false), (std::vector<std::string>{"0 0 0 - 10 0 0 - 15"}));
}

TEST(ImportObj, SeveralModelsGoIntoAFolderEachUnderItsDrawingName) {
  CommandFolder folder;
  fs::create_directory(folder / "drawings");
  WriteText(folder / "wing.obj", "v 0 0 0\nv 5 0 0\nl 1 2\n");
  WriteText(folder / "tail.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n11\n5\n0\nENDSEC\n0\nEOF\n");
  WriteText(folder / "a much too long name.obj", "v 0 0 0\nv 5 0 0\nl 1 2\n");
  const RunResult r = folder.Run({"import", "wing.obj", "tail.dxf", "a much too long name.obj", "-d", "drawings"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "korvane: a much too long name.obj: its name is no DOS drawing name (8 letters or digits); give -o "
            "NAME.KVN\n");
  EXPECT_EQ(LinesOf(ReadDrawing(folder / "drawings" / "WING.KVN"), false).size(), 1u);
  EXPECT_EQ(LinesOf(ReadDrawing(folder / "drawings" / "TAIL.KVN"), false).size(), 1u);
}

// ezdxf writes a DXF as another CAD program would: lines, a closed 3D
// polyline, an LWPOLYLINE at an elevation, a 3DFACE, two layers with colours,
// one line of its own colour, one in true colour and one dashed.
TEST(ImportDxf, ReadsTheEntitiesAndColoursEzdxfWrites) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: no DXF of another program to read";
  CommandFolder folder;
  WriteText(folder / "make.py",
            "import ezdxf, sys\n"
            "doc = ezdxf.new('R2010')\n"
            "doc.layers.add('WALLS', color=1)\n"
            "doc.layers.add('ROOF', color=3)\n"
            "doc.linetypes.add('HALF', pattern=[2.0, 1.0, -1.0])  # length 2: dash 1, gap 1\n"
            "m = doc.modelspace()\n"
            "m.add_line((0, 0, 0), (1000, 0, 0), dxfattribs={'layer': 'WALLS'})\n"
            "m.add_line((0, 0, 0), (0, 0, 500), dxfattribs={'layer': 'WALLS', 'color': 5})\n"
            "l = m.add_line((0, 0, 500), (0, 800, 500), dxfattribs={'layer': 'ROOF'})\n"
            "l.rgb = (255, 255, 0)\n"
            "m.add_line((-500, 0, 0), (-500, 700, 0), dxfattribs={'layer': 'ROOF', 'linetype': 'HALF'})\n"
            "m.add_polyline3d([(0, 0, 0), (100, 0, 100), (100, 100, 200)], close=True, dxfattribs={'layer': 'ROOF'})\n"
            "m.add_lwpolyline([(0, 0), (300, 0), (300, 300)], dxfattribs={'layer': 'WALLS', 'elevation': 50})\n"
            "m.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 0), (10, 10, 0)], dxfattribs={'layer': 'ROOF'})\n"
            "doc.saveas(sys.argv[1])\n");
  ASSERT_EQ(std::system(("cd " + Quoted(folder.Path().string()) + " && /usr/bin/python3 make.py other.dxf").c_str()),
            0);
  const RunResult r = folder.Run({"import", "other.dxf", "-o", "OTHER.KVN", "--scale", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The 3DFACE's fourth corner repeats its third: a triangle, with no edge of no length to drop.
  EXPECT_EQ(r.err, "");
  const AttributeColours palette = VgaAttributeColours(DefaultTemplate().paletteMap);
  auto nearest = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::to_string(NearestAttribute(Rgb{r, g, b}, palette));
  };
  const std::string red = nearest(255, 0, 0), green = nearest(0, 255, 0), blue = nearest(0, 0, 255),
                    yellow = nearest(255, 255, 0);
  ASSERT_NE(red, green);
  // In the drawing's axes: x = X, y = Z (height), z = -Y.
  const std::vector<std::string> expected = {
      "0 0 0 - 1000 0 0 - " + red + " -1",
      "0 0 0 - 0 500 0 - " + blue + " -1",
      "0 500 0 - 0 500 -800 - " + yellow + " -1",
      "-500 0 0 - -500 0 -700 - " + green + " " + std::to_string(std::int16_t(0xFF00)),
      "0 0 0 - 100 100 0 - " + green + " -1",
      "100 100 0 - 100 200 -100 - " + green + " -1",
      "100 200 -100 - 0 0 0 - " + green + " -1",
      "0 50 0 - 300 50 0 - " + red + " -1",
      "300 50 0 - 300 50 -300 - " + red + " -1",
      "0 0 0 - 10 0 0 - " + green + " -1",
      "10 0 0 - 10 0 -10 - " + green + " -1",
      "10 0 -10 - 0 0 0 - " + green + " -1"};
  EXPECT_EQ(LinesOf(ReadDrawing(folder / "OTHER.KVN"), true), expected);
}

// A material library is read only as a file beside the model or below it,
// of a library's size: anything else is refused at once with a word, and
// the lines take the template's colour.
TEST(Import, AMaterialLibraryIsAFileBesideTheModelOrBelowIt) {
  const struct {
    const char* name;
    std::function<void(const CommandFolder&)> setUp;
    const char* library;  // as the model's mtllib names it
    std::string said;
  } cases[] = {
      {"a FIFO", [](const CommandFolder& f) { ASSERT_EQ(::mkfifo((f / "model" / "pipe.mtl").c_str(), 0666), 0); },
       "pipe.mtl", "korvane: model/pipe.mtl: is not a file, and is not read"},
      {"the zero device", [](const CommandFolder&) {}, "/dev/zero",
       "korvane: /dev/zero: is not beside the model or below it, and is not read"},
      {"a link to the zero device",
       [](const CommandFolder& f) { fs::create_symlink("/dev/zero", f / "model" / "z.mtl"); }, "z.mtl",
       "korvane: model/z.mtl: is not beside the model or below it, and is not read"},
      {"a file above the model", [](const CommandFolder& f) { WriteText(f / "secret", "newmtl x\nKd 1 0 0\n"); },
       "../secret", "korvane: model/../secret: is not beside the model or below it, and is not read"},
      {"a library longer than any",
       [](const CommandFolder& f) { WriteText(f / "model" / "big.mtl", std::string((1 << 20) + 1, '#')); }, "big.mtl",
       "korvane: model/big.mtl: is longer than a material library can be (1048576 bytes), and is not read"},
  };
  for (const auto& c : cases) {
    CommandFolder folder;
    fs::create_directories(folder / "model");
    c.setUp(folder);
    WriteText(folder / "model" / "m.obj",
              std::string("mtllib ") + c.library + "\nusemtl x\nv 0 0 0\nv 100 0 0\nl 1 2\n");
    // timeout: a library that blocks the import fails the case instead of the whole run.
    const RunResult r = folder.Run({"import", "model/m.obj", "-o", "M.KVN"}, "timeout 10 ");
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.err, c.said + "; its materials take the template's line colour\n") << c.name;
    EXPECT_TRUE(fs::exists(folder / "M.KVN")) << c.name;
  }
}

}  // namespace
}  // namespace korvane::testing
