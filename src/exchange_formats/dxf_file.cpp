/*
 * Turns the drawn lines into the text of a DXF file in two passes. The first collects what has to
 * be stated ahead of the entities: the attributes used, the distinct dash patterns and the
 * extents. The second appends header, tables and entities to one string, group by group. Tables
 * and entities form their layer and linetype names with the same functions, so each name a line
 * refers to matches its table entry.
 */
#include "exchange_formats/dxf_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "exchange_formats/text_fields.h"
#include "program_state/drawing_database.h"

namespace korvane {
namespace {

// ---- writing ---------------------------------------------------------------

class DxfWriter {
 public:
  void Group(int code, std::string_view value) {
    out_ += std::to_string(code);
    out_ += '\n';
    out_ += value;
    out_ += '\n';
  }
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  // The stored whole number with ".0" added reads as a real and involves no rounding.
  void Coordinate(int code, int value) { Group(code, std::to_string(value) + ".0"); }
  void Real(int code, double value) { Group(code, FormatNumber(value)); }
  // X, Y and Z of a point in the DXF's axes under the codes c, c + 10, c + 20.
  void Point(int code, const Point3& p) {
    Coordinate(code, p.x);
    Coordinate(code + 10, -p.z);
    Coordinate(code + 20, p.y);
  }
  std::string& Result() { return out_; }

 private:
  std::string out_;
};

// Runs of the pattern from bit 15: dashes positive, gaps negative.
std::vector<int> DashElements(std::uint16_t style) {
  // Each pass of the outer loop takes one whole run of equal bits. 0xFFCC gives 100, -20, 20, -20:
  // ten steps on, two off, two on, two off, at 10 units a step. The lengths add up to 160 for any
  // pattern, and a pattern whose bit 15 is clear starts with a gap.
  std::vector<int> elements;
  for (int bit = 15; bit >= 0;) {
    const bool on = (style >> bit) & 1;
    int run = 0;
    while (bit >= 0 && bool((style >> bit) & 1) == on) ++run, --bit;
    elements.push_back((on ? 1 : -1) * run * kDxfDashStep);
  }
  return elements;
}

std::string UpperName(int attribute) {
  std::string name = AttributeName(attribute);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::string LinetypeName(std::uint16_t style) {
  if (style == 0xFFFF) return "CONTINUOUS";
  for (const StandardLinetype& standard : kStandardLinetypes)
    if (standard.pattern == style) return standard.name;
  char name[16];
  // Four digits with leading zeros hold any 16-bit pattern: 0x00FF becomes DASH-00FF.
  std::snprintf(name, sizeof name, "DASH-%04X", style);
  return name;
}

std::string EncodeDxf(const std::vector<DrawnLine>& lines, const AttributeColours& colours) {
  DxfWriter w;
  std::array<bool, 16> layerUsed{};
  std::vector<std::uint16_t> styles;
  Point3 low{}, high{};
  bool first = true;
  for (const DrawnLine& line : lines) {
    // The same mask is used when the line is written, so its layer is sure to be in the table.
    layerUsed[std::size_t(line.colour & 15)] = true;
    if (line.style != 0xFFFF && std::find(styles.begin(), styles.end(), line.style) == styles.end())
      styles.push_back(line.style);
    for (const Point3& p : {line.a, line.b}) {
      // In the DXF's axes: X = x, Y = -z, Z = y.
      const Point3 q{p.x, std::int16_t(-p.z), p.y};
      // The first point sets both corners; otherwise their initial values would count as a point
      // of the drawing.
      if (first) low = high = q, first = false;
      low = {std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z)};
      high = {std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z)};
    }
  }
  // Sorted, the linetype table does not depend on the order of the lines.
  std::sort(styles.begin(), styles.end());

  w.Group(0, "SECTION");
  w.Group(2, "HEADER");
  w.Group(9, "$ACADVER");
  w.Group(1, "AC1009");
  for (const auto& [name, p] : {std::pair{"$EXTMIN", low}, std::pair{"$EXTMAX", high}}) {
    w.Group(9, name);
    w.Coordinate(10, p.x);
    w.Coordinate(20, p.y);
    w.Coordinate(30, p.z);
  }
  w.Group(0, "ENDSEC");

  w.Group(0, "SECTION");
  w.Group(2, "TABLES");
  w.Group(0, "TABLE");
  w.Group(2, "LTYPE");
  // One more than the patterns collected, for CONTINUOUS, which is written even when no line uses
  // it.
  w.Group(70, int(styles.size() + 1));
  auto linetype = [&](const std::string& name, const std::string& description, const std::vector<int>& elements) {
    w.Group(0, "LTYPE");
    w.Group(2, name);
    w.Group(70, 0);
    w.Group(3, description);
    w.Group(72, 65);
    w.Group(73, int(elements.size()));
    int total = 0;
    // Gaps are negative, so their size is added: 40, -40, 40, -40 makes 160.
    for (const int e : elements) total += std::abs(e);
    w.Real(40, total);
    for (const int e : elements) w.Real(49, e);
  };
  linetype("CONTINUOUS", "Solid line", {});
  for (const std::uint16_t style : styles) {
    char description[48];
    std::snprintf(description, sizeof description, "Dash pattern %04X, bit 15 first", style);
    linetype(LinetypeName(style), description, DashElements(style));
  }
  w.Group(0, "ENDTAB");

  w.Group(0, "TABLE");
  w.Group(2, "LAYER");
  // One more for layer 0, which is written whether or not a line lies on it.
  w.Group(70, int(std::count(layerUsed.begin(), layerUsed.end(), true) + 1));
  auto layer = [&](const std::string& name, int colour) {
    w.Group(0, "LAYER");
    w.Group(2, name);
    w.Group(70, 0);
    w.Group(62, colour);
    w.Group(6, "CONTINUOUS");
  };
  layer("0", 7);
  for (int a = 0; a < 16; ++a)
    if (layerUsed[std::size_t(a)]) layer(UpperName(a), NearestDxfColour(colours[std::size_t(a)]));
  w.Group(0, "ENDTAB");
  w.Group(0, "ENDSEC");

  w.Group(0, "SECTION");
  w.Group(2, "ENTITIES");
  // A line carries no colour group and so takes its layer's colour; its linetype is named here
  // because the layers are all CONTINUOUS.
  for (const DrawnLine& line : lines) {
    w.Group(0, "LINE");
    w.Group(8, UpperName(line.colour & 15));
    w.Group(6, LinetypeName(line.style));
    w.Point(10, line.a);
    w.Point(11, line.b);
  }
  w.Group(0, "ENDSEC");
  w.Group(0, "EOF");
  // The writer hands out a reference to its string, so without the move the whole text would be
  // copied.
  return std::move(w.Result());
}

}  // namespace korvane
