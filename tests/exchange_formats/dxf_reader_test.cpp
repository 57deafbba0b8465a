// The DXF reader on the entities of older and other writers than ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <variant>

#include "exchange_formats/dxf_file.h"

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
    std::snprintf(
        text, sizeof text, "%g %g %g - %g %g %g %s %04X %s", l.a.x, l.a.y, l.a.z, l.b.x, l.b.y, l.b.z,
        l.colourName.Text().c_str(), l.style,
        l.colour ? (std::to_string(l.colour->r) + "," + std::to_string(l.colour->g) + "," + std::to_string(l.colour->b))
                       .c_str()
                 : "none");
    lines.emplace_back(text);
  }
  return lines;
}

TEST(DxfReader, TwoDimensionalPolylineAtItsElevationClosedWithItsLayersLinetype) {
  const std::string file =
      Dxf({{0, "SECTION"},  {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"},  {0, "LTYPE"},  {2, "dots"},    {73, "2"},
           {40, "4.0"},     {49, "1.0"},   {49, "-3.0"}, {0, "ENDTAB"}, {0, "TABLE"},  {2, "LAYER"},   {0, "LAYER"},
           {2, "plan"},     {62, "3"},     {6, "DOTS"},  {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
           {0, "POLYLINE"}, {8, "PLAN"},   {66, "1"},    {10, "0"},     {20, "0"},     {30, "25"},     {70, "1"},
           {0, "VERTEX"},   {8, "PLAN"},   {10, "0"},    {20, "0"},     {30, "999"},   {0, "VERTEX"},  {10, "10"},
           {20, "0"},       {0, "VERTEX"}, {10, "10"},   {20, "10"},    {0, "SEQEND"}, {0, "ENDSEC"},  {0, "EOF"}});
  // Elevation 25 is the height (y); DXF Y is -z; the layer's colour 3 is green.
  EXPECT_EQ(Read(file),
            (std::vector<std::string>{"0 25 -0 - 10 25 -0 PLAN F000 0,255,0", "10 25 -0 - 10 25 -10 PLAN F000 0,255,0",
                                      "10 25 -10 - 0 25 -0 PLAN F000 0,255,0"}));
}

TEST(DxfReader, HiddenFaceEdgesBlocksAndUnknownEntitiesArePassedOver) {
  const std::string file =
      Dxf({{0, "SECTION"}, {2, "BLOCKS"},  {0, "BLOCK"},    {0, "LINE"},   {10, "5"}, {11, "6"}, {0, "ENDBLK"},
           {0, "ENDSEC"},  {0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {10, "1"}, {40, "3"}, {0, "3DFACE"},
           {62, "1"},      {10, "0"},      {20, "0"},       {11, "1"},     {21, "0"}, {12, "1"}, {22, "1"},
           {13, "0"},      {23, "1"},      {70, "5"},       {0, "ENDSEC"}, {0, "EOF"}});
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
      for (const auto& [code, value] : std::vector<std::pair<std::string, std::string>>{{"0", "SECTION"},
                                                                                        {"2", "ENTITIES"},
                                                                                        {"0", "LINE"},
                                                                                        {"8", "plan"},
                                                                                        {"10", "1.5"},
                                                                                        {"20", "-2"},
                                                                                        {"30", "3"},
                                                                                        {"11", "4"},
                                                                                        {"21", "5"},
                                                                                        {"31", "600000.25"},
                                                                                        {"0", "ENDSEC"},
                                                                                        {"0", "EOF"}})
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
      {"10", "7 0 -0"},
      {"  10", "7 0 -0"},
      {"\t10", "7 0 -0"},
      {"10  ", "7 0 -0"},
      {" 10 \r", "7 0 -0"},
      {"0010", "7 0 -0"},
      {"00010", "7 0 -0"},
      {"+10", "7 0 -0"},
      {"20", "0 0 -7"},
      {"   1020", "0 0 -0"},
      {"1 0", "error: line 7: not a group code: 1 0"},
      {"10x", "error: line 7: not a group code: 10x"},
      {"", "error: line 7: not a group code: "},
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
      {{}, 0xFFFF},
      {{1, -1}, 0xFF00},
      {{-1, 1}, 0x00FF},
      {{0.5, -0.5, 0.5, -0.5}, 0xF0F0},
      {{0, -1}, 0x8000},
      {{3, -1}, 0xFFF0},
      {{0, -0.5, 0, -0.5}, 0x8080},
  };
  for (const auto& c : kCases) EXPECT_EQ(DashPatternOf(c.elements), c.pattern) << c.elements.size();
}

// A model's sections around its entities (and blocks), with the layers
// OFF (colour -1), COLD (frozen) and RED (colour 1, in HALF: dash and gap alike).
std::string Model(const std::vector<std::pair<int, std::string>>& entities,
                  const std::vector<std::pair<int, std::string>>& blocks = {}) {
  std::vector<std::pair<int, std::string>> groups = {
      {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},  {2, "LTYPE"},   {0, "LTYPE"}, {2, "HALF"}, {49, "1"},
      {49, "-1"},     {0, "ENDTAB"}, {0, "TABLE"},  {2, "LAYER"},   {0, "LAYER"}, {2, "OFF"},  {62, "-1"},
      {0, "LAYER"},   {2, "COLD"},   {62, "2"},     {70, "1"},      {0, "LAYER"}, {2, "RED"},  {62, "1"},
      {6, "HALF"},    {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}};
  groups.insert(groups.end(), blocks.begin(), blocks.end());
  groups.insert(groups.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  groups.insert(groups.end(), entities.begin(), entities.end());
  groups.insert(groups.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return Dxf(groups);
}

// What the reader makes of a model: its lines and curves, and what it says was not imported.
std::string Summary(const std::string& bytes) {
  const Parsed<DxfModel> parsed = DecodeDxf(bytes);
  if (const auto* error = std::get_if<FormatError>(&parsed)) return "error: " + error->detail;
  const DxfModel& model = std::get<DxfModel>(parsed);
  std::string said =
      std::to_string(model.shapes.lines.size()) + " lines, " + std::to_string(model.shapes.curves.size()) + " curves";
  if (!model.notImported.empty()) said += "; not imported: " + NotImportedWords(model.notImported);
  return said;
}

const std::vector<std::pair<int, std::string>> kLine = {{0, "LINE"}, {10, "0"}, {11, "10"}};

std::vector<std::pair<int, std::string>> OnLayer(const std::string& layer,
                                                 std::vector<std::pair<int, std::string>> entity) {
  entity.insert(entity.begin() + 1, {8, layer});
  return entity;
}

template <typename... Parts>
std::vector<std::pair<int, std::string>> Joined(const Parts&... parts) {
  std::vector<std::pair<int, std::string>> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

TEST(DxfReader, WhatIsPassedOverIsCountedByKindAndWhy) {
  const std::vector<std::pair<int, std::string>> paper = {{0, "LINE"}, {67, "1"}, {10, "0"}, {11, "1"}};
  const std::vector<std::pair<int, std::string>> text = {{0, "MTEXT"}, {1, "hello"}};
  const struct {
    std::string name;
    std::string bytes;
    std::string summary;
  } kCases[] = {
      {"a line", Model(kLine), "1 lines, 0 curves"},
      {"off and frozen layers", Model(Joined(OnLayer("OFF", kLine), OnLayer("COLD", kLine), OnLayer("COLD", kLine), kLine)),
       "1 lines, 0 curves; not imported: 1 on layers that are off, 2 on layers that are frozen"},
      {"paper space by its group 67", Model(Joined(paper, kLine)), "1 lines, 0 curves; not imported: 1 in paper space"},
      {"the paper-space block", Model(kLine, Joined(std::vector<std::pair<int, std::string>>{{0, "BLOCK"}, {2, "*Paper_Space0"}},
                                                     kLine, kLine, std::vector<std::pair<int, std::string>>{{0, "ENDBLK"}})),
       "1 lines, 0 curves; not imported: 2 in paper space"},
      {"kinds without edges, the most first", Model(Joined(text, std::vector<std::pair<int, std::string>>{{0, "POINT"}}, text)),
       "0 lines, 0 curves; not imported: 2 MTEXT, 1 POINT"},
      // Each placing of a block counts what it passes over.
      {"a block's kinds at each insert",
       Model(Joined(std::vector<std::pair<int, std::string>>{{0, "INSERT"}, {2, "B"}, {0, "INSERT"}, {2, "B"}, {10, "5"}}),
             Joined(std::vector<std::pair<int, std::string>>{{0, "BLOCK"}, {2, "B"}}, text, kLine,
                    std::vector<std::pair<int, std::string>>{{0, "ENDBLK"}})),
       "2 lines, 0 curves; not imported: 2 MTEXT"},
      {"an insert of a block not there", Model({{0, "INSERT"}, {2, "NONE"}}),
       "0 lines, 0 curves; not imported: 1 inserts of blocks the file does not hold"},
      {"a block inserting itself", Model({{0, "INSERT"}, {2, "LOOP"}}, {{0, "BLOCK"}, {2, "LOOP"}, {0, "INSERT"}, {2, "LOOP"}, {0, "ENDBLK"}}),
       "error: the block LOOP inserts itself"},
      {"two blocks inserting each other",
       Model({{0, "INSERT"}, {2, "A"}}, {{0, "BLOCK"}, {2, "A"}, {0, "INSERT"}, {2, "B"}, {0, "ENDBLK"},
                                         {0, "BLOCK"}, {2, "B"}, {0, "INSERT"}, {2, "A"}, {0, "ENDBLK"}}),
       "error: the block A inserts itself"},
      // A block of 10 inserts of a block of 10 inserts ... stops at the lines a reader takes, at once.
      {"blocks multiplying past any drawing",
       [] {
         std::vector<std::pair<int, std::string>> blocks = {{0, "BLOCK"}, {2, "B0"}, {0, "LINE"}, {10, "0"}, {11, "1"}, {0, "ENDBLK"}};
         for (int b = 1; b <= 9; ++b) {
           blocks.insert(blocks.end(), {{0, "BLOCK"}, {2, "B" + std::to_string(b)}});
           for (int k = 0; k < 10; ++k) blocks.insert(blocks.end(), {{0, "INSERT"}, {2, "B" + std::to_string(b - 1)}, {10, std::to_string(k)}});
           blocks.push_back({0, "ENDBLK"});
         }
         return Model({{0, "INSERT"}, {2, "B9"}}, blocks);
       }(),
       "error: more lines than a drawing holds"},
      {"a MINSERT of 30000 by 30000 of an empty block",
       Model({{0, "INSERT"}, {2, "E"}, {70, "30000"}, {71, "30000"}}, {{0, "BLOCK"}, {2, "E"}, {0, "ENDBLK"}}),
       "error: more lines than a drawing holds"},
      {"a byte-order mark", "\xEF\xBB\xBF" + Model(kLine), "1 lines, 0 curves"},
      // A dimension's lines are its block's; its text is said.
      {"a DIMENSION", Model({{0, "DIMENSION"}, {2, "*D1"}}, Joined(std::vector<std::pair<int, std::string>>{{0, "BLOCK"}, {2, "*D1"}},
                                                                   kLine, kLine, text, std::vector<std::pair<int, std::string>>{{0, "ENDBLK"}})),
       "2 lines, 0 curves; not imported: 1 MTEXT"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Summary(c.bytes), c.summary) << c.name;
}

TEST(DxfReader, EdgesOfFacesSolidsAndPolylines) {
  const struct {
    std::string name;
    std::vector<std::pair<int, std::string>> entity;
    std::vector<std::string> lines;
  } kCases[] = {
      // The fourth corner repeats the third: three edges, none of no length.
      {"a triangle 3DFACE",
       {{0, "3DFACE"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "4"}, {22, "3"}, {13, "4"}, {23, "3"}},
       {"0 0 -0 - 4 0 -0", "4 0 -0 - 4 0 -3", "4 0 -3 - 0 0 -0"}},
      // Corners 1, 2, 4, 3 round the outline.
      {"a SOLID",
       {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}},
       {"0 0 -0 - 4 0 -0", "4 0 -0 - 4 0 -3", "4 0 -3 - 0 0 -3", "0 0 -3 - 0 0 -0"}},
      // The extrusion (0,0,-1) mirrors X: a TRACE at OCS x = 4 lies at X = -4.
      {"a mirrored TRACE triangle",
       {{0, "TRACE"},
        {10, "0"},
        {20, "0"},
        {11, "4"},
        {21, "0"},
        {12, "0"},
        {22, "3"},
        {13, "0"},
        {23, "3"},
        {230, "-1"}},
       {"0 0 -0 - -4 0 -0", "-4 0 -0 - 0 0 -3", "0 0 -3 - 0 0 -0"}},
      // Three points, closed: the closing edge too.
      {"a closed three-point LWPOLYLINE",
       {{0, "LWPOLYLINE"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "3"}},
       {"0 0 -0 - 4 0 -0", "4 0 -0 - 4 0 -3", "4 0 -3 - 0 0 -0"}},
      // A polyface of a square whose second edge is hidden (vertex -2 starts it).
      {"a polyface mesh",
       {{0, "POLYLINE"}, {70, "64"},  {0, "VERTEX"}, {70, "192"},   {10, "0"},   {20, "0"},    {0, "VERTEX"},
        {70, "192"},     {10, "4"},   {20, "0"},     {0, "VERTEX"}, {70, "192"}, {10, "4"},    {20, "3"},
        {0, "VERTEX"},   {70, "128"}, {71, "1"},     {72, "-2"},    {73, "3"},   {0, "SEQEND"}},
       {"0 0 -0 - 4 0 -0", "4 0 -3 - 0 0 -0"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> lines;
    for (const std::string& line : Read(Model(c.entity))) lines.push_back(line.substr(0, line.find(" 0 FFFF")));
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// A bulge of 1 is a half circle: one curve from the first point to the
// next, counter-clockwise, its centre between them; -1 the other way.
TEST(DxfReader, ABulgeOfOneIsAHalfCircle) {
  for (const char* bulge : {"1", "-1"}) {
    const Parsed<DxfModel> parsed = DecodeDxf(
        Model({{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {42, bulge}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "5"}}));
    const DxfModel& model = std::get<DxfModel>(parsed);
    ASSERT_EQ(model.shapes.curves.size(), 1u);
    ASSERT_EQ(model.shapes.lines.size(), 1u);
    EXPECT_EQ(model.shapes.curves[0].after, 0u);  // before the straight edge, as in the file
    const ModelArc& arc = std::get<ModelArc>(model.shapes.curves[0].shape);
    std::vector<ModelLine> chords;
    AppendChords(model.shapes.curves[0], Division{1e-6, 64}, chords);
    ASSERT_EQ(chords.size(), 32u);  // half of the most a whole circle takes
    EXPECT_EQ(DrawingToDxf(arc.centre), (ModelPoint{5, 0, 0}));
    EXPECT_NEAR(DrawingToDxf(chords.front().a).x, 0, 1e-9);
    EXPECT_NEAR(DrawingToDxf(chords.back().b).x, 10, 1e-9);
    // Counter-clockwise from (0, 0) to (10, 0) passes below the chord, at Y = -5.
    const double middleY = DrawingToDxf(chords[15].b).y;
    EXPECT_NEAR(middleY, bulge[0] == '-' ? 5 : -5, 1e-9) << bulge;
  }
}

// By block and by layer, through the block's insert: an entity of colour 0
// takes the insert's colour, one of 256 its layer's; one on layer 0 in a
// block takes the insert's layer, with its colour and linetype.
TEST(DxfReader, ColoursByBlockAndByLayerComeThroughTheInsert) {
  const std::string file =
      Model({{0, "INSERT"}, {8, "RED"}, {62, "5"}, {2, "B"}},
            {{0, "BLOCK"}, {2, "B"},  {0, "LINE"},    {62, "0"},   {10, "0"},   {11, "1"},    {0, "LINE"},
             {62, "256"},  {10, "0"}, {11, "2"},      {0, "LINE"}, {8, "COLD"}, {10, "0"},    {11, "3"},
             {0, "LINE"},  {62, "3"}, {6, "BYBLOCK"}, {10, "0"},   {11, "4"},   {0, "ENDBLK"}});
  EXPECT_EQ(Read(file),
            (std::vector<std::string>{"0 0 -0 - 1 0 -0 RED FF00 0,0,255", "0 0 -0 - 2 0 -0 RED FF00 255,0,0",
                                      "0 0 -0 - 4 0 -0 RED FF00 0,255,0"}));
  EXPECT_EQ(Summary(file), "3 lines, 0 curves; not imported: 1 on layers that are frozen");
}

// Circles of every size: as many chords as keep them within the
// tolerance, from 8 to 64 for a whole turn, an arc its share.
TEST(ModelCurves, ChordsKeepWithinTheToleranceFromEightToSixtyFour) {
  const struct {
    double radius, sweep;
    int most;
    std::size_t chords;
  } kCases[] = {
      {1, 2 * M_PI, 64, 8},   {100, 2 * M_PI, 64, 23}, {1e6, 2 * M_PI, 64, 64}, {1e6, 2 * M_PI, 16, 16},
      {100, M_PI / 2, 64, 6}, {1e-9, M_PI, 64, 4},     {100, 1e-6, 64, 1},      {100, 2 * M_PI, 8, 8},
  };
  for (const auto& c : kCases) {
    const ModelCurve circle{ModelArc{{0, 0, 0}, {c.radius, 0, 0}, {0, c.radius, 0}, 0, c.sweep}, {}, {}, 0xFFFF, 0};
    const Division division{1, c.most};
    EXPECT_EQ(ChordCount(circle, division), c.chords) << c.radius << " " << c.sweep;
    std::vector<ModelLine> chords;
    AppendChords(circle, division, chords);
    ASSERT_EQ(chords.size(), c.chords);
    // Each chord's middle within the tolerance of the circle, unless the most chords are taken.
    if (c.chords < std::size_t(c.most) && c.chords > std::size_t(8 * c.sweep / (2 * M_PI)) + 1) {
      for (const ModelLine& chord : chords)
        EXPECT_LE(c.radius - std::hypot((chord.a.x + chord.b.x) / 2, (chord.a.y + chord.b.y) / 2), 1.0);
    }
  }
}

// A standard linetype's name gives its pattern whatever its lengths (a CAD
// program's DASHED is 0.5 on, 0.25 off); any other name, its lengths.
TEST(DxfReader, StandardLinetypesAreReadByTheirNames) {
  for (const auto& [name, pattern] : std::vector<std::pair<std::string, std::string>>{{"dashed", "F0F0"},
                                                                                      {"HIDDEN", "CCCC"},
                                                                                      {"Center", "FFCC"},
                                                                                      {"DOT", "AAAA"},
                                                                                      {"DASHDOT", "FF18"},
                                                                                      {"DASHED2", "FFE0"}}) {
    const std::string file = Dxf({{0, "SECTION"},
                                  {2, "TABLES"},
                                  {0, "TABLE"},
                                  {2, "LTYPE"},
                                  {0, "LTYPE"},
                                  {2, name},
                                  {49, "0.5"},
                                  {49, "-0.25"},
                                  {0, "ENDTAB"},
                                  {0, "ENDSEC"},
                                  {0, "SECTION"},
                                  {2, "ENTITIES"},
                                  {0, "LINE"},
                                  {6, name},
                                  {10, "0"},
                                  {11, "1"},
                                  {0, "ENDSEC"},
                                  {0, "EOF"}});
    const std::vector<std::string> read = Read(file);
    ASSERT_EQ(read.size(), 1u) << name;
    EXPECT_NE(read[0].find(" 0 " + pattern + " "), std::string::npos) << name << ": " << read[0];
  }
}

}  // namespace
}  // namespace korvane
