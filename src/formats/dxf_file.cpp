#include "formats/dxf_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "formats/text_fields.h"
#include "workspace/drawing_database.h"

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

std::string LinetypeName(std::uint16_t style) {
  if (style == 0xFFFF) return "CONTINUOUS";
  char name[16];
  std::snprintf(name, sizeof name, "DASH-%04X", style);
  return name;
}

// Runs of the pattern from bit 15: dashes positive, gaps negative.
std::vector<int> DashElements(std::uint16_t style) {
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

// ---- reading ---------------------------------------------------------------

struct Group {
  int code;
  std::string_view value;
  std::size_t line;  // of the code, from 1
};

struct Layer {
  int colour = 7;
  std::optional<Rgb> trueColour;
  std::string linetype = "CONTINUOUS";
};

// The attributes of an entity as its groups give them.
struct EntityLook {
  std::string layer = "0";
  std::string linetype = "BYLAYER";
  int colour = 256;  // by layer
  std::optional<Rgb> trueColour;
  bool Take(const Group& g);
};

// Names in DXF are ASCII and compared without case: a letter in capitals,
// as the C locale has it, without a call into the library for each letter.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// A record's kind as its group 0 names it, in any case, against one in capitals.
struct Kind {
  std::string_view text;
  bool operator==(std::string_view upper) const {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < upper.size(); ++i)
      if (UpperAscii(text[i]) != upper[i]) return false;
    return true;
  }
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// `name` made `text` in capitals, in the room it has.
void SetUpper(std::string& name, std::string_view text) {
  name.assign(text);
  for (char& c : name) c = UpperAscii(c);
}

class DxfReader {
 public:
  explicit DxfReader(std::string_view bytes) : bytes_(bytes) {}
  Parsed<std::vector<ModelLine>> Read();

 private:
  // The next group, or none at the end of the file and after a fault. The
  // group is the reader's own, good until the next call; there are tens of
  // thousands in a file, so none is copied on its way.
  const Group* Next();
  // Gives back the group Next gave last, for its next call.
  void Unread() { unread_ = true; }
  // The group's value as a number; 0 for one that is not, with the fault
  // kept, which ends the read: that 0 goes nowhere.
  double Number(const Group& g);
  void Fail(FormatFault fault, const std::string& what) {
    if (!error_) error_ = FormatError{fault, what};
  }
  // The kind of the section's next object (its group 0), or none at the
  // section's end, the file's end or a fault.
  std::optional<Kind> NextObject();
  void ReadTables();
  void ReadEntities();
  // A line in the entity's look: its layer, and its colour and dash
  // pattern from its own groups or its layer's, found once for all the
  // entity's lines.
  ModelLine LineOf(const EntityLook& look) const;
  // A line of that look between two points.
  void Emit(const ModelLine& look, const ModelPoint& a, const ModelPoint& b) {
    ModelLine& line = lines_.emplace_back(look);
    line.a = a;
    line.b = b;
  }
  void ReadLine(EntityLook& look);
  void ReadPolyline(EntityLook& look);
  void ReadLwPolyline(EntityLook& look);
  void Read3dFace(EntityLook& look);
  // The next group of the entity being read: none at the next group of
  // code 0 or below, which is left for the next object, at the end of the
  // file and after a fault.
  const Group* Field() {
    const Group* g = Next();
    if (g && g->code <= 0) {
      Unread();
      return nullptr;
    }
    return g;
  }
  // Skips to the next group of code 0.
  void SkipEntity() {
    while (Field()) {
    }
  }

  std::string_view bytes_;
  std::size_t at_ = 0, line_ = 0;
  Group group_{};
  bool unread_ = false;
  std::optional<FormatError> error_;
  std::string section_;  // the section being read, for an early end
  std::unordered_map<std::string, Layer> layers_;
  std::unordered_map<std::string, std::uint16_t> linetypes_;
  std::vector<ModelLine> lines_;
};

// Here and in the tables, a colour or a flag that is no number leaves the
// one before. Inline, since every group of an entity is offered to it first.
inline bool EntityLook::Take(const Group& g) {
  switch (g.code) {
    case 8: SetUpper(layer, Trimmed(g.value)); return true;
    case 6: SetUpper(linetype, Trimmed(g.value)); return true;
    case 62: ParseWhole(Trimmed(g.value), colour); return true;
    case 420:
      if (const std::optional<int> c = ParseWhole(Trimmed(g.value))) trueColour = RgbOf(std::uint32_t(*c) & 0xFFFFFF);
      return true;
    default: return false;
  }
}

// Where the line from `at` ends: its newline, or the end of the bytes.
// Lines are a few characters long but there are very many: eight bytes are
// looked at at once (the lowest byte of a word first, on a little-endian
// machine), the last few one by one.
std::size_t LineEnd(std::string_view bytes, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    while (at + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, 8);
      // A byte of `x` is 0 where the word has a newline; the lowest such byte sets the lowest bit found.
      const std::uint64_t x = word ^ (kOnes * '\n');
      const std::uint64_t found = (x - kOnes) & ~x & kHighs;
      if (found) return at + std::size_t(std::countr_zero(found) / 8);
      at += 8;
    }
  }
  while (at < bytes.size() && bytes[at] != '\n') ++at;
  return at;
}

// A group code as writers nearly always put it, up to four digits with
// blanks before them and the line's end after them, read in one pass into
// `code`, `at` moved past its line. Any other line is left to the reading
// of a whole line.
bool PlainGroupCode(std::string_view bytes, std::size_t& at, int& code) {
  std::size_t i = at;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  const std::size_t first = i;
  int digits = 0;
  for (; i < bytes.size() && i < first + 4 && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
    digits = digits * 10 + (bytes[i] - '0');
  if (i == first) return false;
  if (i < bytes.size() && bytes[i] == '\r') ++i;
  if (i >= bytes.size() || bytes[i] != '\n') return false;
  code = digits;
  at = i + 1;
  return true;
}

const Group* DxfReader::Next() {
  if (error_) return nullptr;
  if (unread_) {
    unread_ = false;
    return &group_;
  }
  if (at_ >= bytes_.size()) return nullptr;
  // The line at at_ without its end, at_ moved past it.
  auto line = [this]() {
    const std::size_t end = LineEnd(bytes_, at_);
    std::string_view text = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  };
  const std::size_t codeLine = ++line_;
  int code = 0;
  if (!PlainGroupCode(bytes_, at_, code)) {
    const std::string_view codeText = Trimmed(line());
    if (codeText.empty() && at_ >= bytes_.size()) return nullptr;  // a last empty line
    if (!ParseWhole(codeText, code)) {
      Fail(FormatFault::Malformed, "line " + std::to_string(codeLine) + ": not a group code: " +
                                       std::string(codeText.substr(0, 40)));
      return nullptr;
    }
  }
  if (at_ >= bytes_.size()) {
    Fail(FormatFault::EarlyEnd, "line " + std::to_string(codeLine) + ": group " + std::to_string(code) +
                                    " without its value");
    return nullptr;
  }
  ++line_;
  group_ = {code, line(), codeLine};
  return &group_;
}

double DxfReader::Number(const Group& g) {
  double value = 0;
  if (!ParseNumber(Trimmed(g.value), value))
    Fail(FormatFault::Malformed, "line " + std::to_string(g.line + 1) + ": not a number: " +
                                     std::string(Trimmed(g.value).substr(0, 40)));
  return value;
}

// The colour of a colour index; a negative one is a layer switched off, in its colour.
Rgb IndexColour(int index) {
  const long long magnitude = std::llabs((long long)index);
  return RgbOf(DxfColourTable()[std::size_t(std::clamp(magnitude, 1LL, 255LL))]);
}

// A point of the file in the drawing's axes.
ModelPoint FromDxf(double x, double y, double z) { return {x, z, -y}; }

ModelLine DxfReader::LineOf(const EntityLook& look) const {
  static const Layer kNoLayer;
  const auto layer = layers_.find(look.layer);
  const Layer& byLayer = layer == layers_.end() ? kNoLayer : layer->second;
  ModelLine line{{}, {}, look.layer, std::nullopt, 0xFFFF};
  // An entity's own colour, else its layer's; index 0 (by block) and 256 (by layer) take the layer's.
  if (look.trueColour) {
    line.colour = look.trueColour;
  } else if (look.colour != 0 && look.colour != 256) {
    line.colour = IndexColour(look.colour);
  } else if (byLayer.trueColour) {
    line.colour = byLayer.trueColour;
  } else {
    line.colour = IndexColour(byLayer.colour);
  }
  // Both names are in capitals already, as they were read.
  const std::string_view linetype = look.linetype;
  const bool inherited = linetype == "BYLAYER" || linetype == "BYBLOCK";
  const auto pattern = linetypes_.find(inherited ? byLayer.linetype : look.linetype);
  line.style = pattern == linetypes_.end() ? std::uint16_t(0xFFFF) : pattern->second;
  return line;
}

std::optional<Kind> DxfReader::NextObject() {
  for (const Group* next; (next = Next());) {
    if (next->code != 0) continue;
    const Kind kind{Trimmed(next->value)};
    if (kind == "ENDSEC") {
      section_.clear();
      return std::nullopt;
    }
    return kind;
  }
  return std::nullopt;
}

void DxfReader::ReadTables() {
  while (const std::optional<Kind> next = NextObject()) {
    const Kind& kind = *next;
    if (kind == "LAYER") {
      std::string name;
      Layer layer;
      for (const Group* field; (field = Field());) {
        const Group& f = *field;
        if (f.code == 2) name = Upper(Trimmed(f.value));
        if (f.code == 6) layer.linetype = Upper(Trimmed(f.value));
        if (f.code == 62) ParseWhole(Trimmed(f.value), layer.colour);
        if (f.code == 420)
          if (const std::optional<int> c = ParseWhole(Trimmed(f.value))) layer.trueColour = RgbOf(std::uint32_t(*c));
      }
      if (!name.empty()) layers_[name] = layer;
    } else if (kind == "LTYPE") {
      std::string name;
      std::vector<double> elements;
      for (const Group* field; (field = Field());) {
        const Group& f = *field;
        if (f.code == 2) name = Upper(Trimmed(f.value));
        if (f.code == 49) elements.push_back(Number(f));
      }
      if (!name.empty()) linetypes_[name] = DashPatternOf(elements);
    }
  }
}

void DxfReader::ReadLine(EntityLook& look) {
  double p[6] = {};
  for (const Group* next; (next = Field());) {
    const Group& g = *next;
    if (look.Take(g)) continue;
    const int slots[] = {10, 20, 30, 11, 21, 31};
    for (int i = 0; i < 6; ++i)
      if (g.code == slots[i]) p[i] = Number(g);
  }
  if (!error_) Emit(LineOf(look), FromDxf(p[0], p[1], p[2]), FromDxf(p[3], p[4], p[5]));
}

void DxfReader::ReadPolyline(EntityLook& look) {
  int flags = 0;
  double elevation = 0;
  for (const Group* next; (next = Field());) {
    const Group& g = *next;
    if (look.Take(g)) continue;
    if (g.code == 70) ParseWhole(Trimmed(g.value), flags);
    if (g.code == 30) elevation = Number(g);
  }
  const bool closed = flags & 1, is3d = flags & 8;
  // Meshes (16) and polyface meshes (64) are surfaces, not lines: their
  // vertices are read and passed over.
  const bool lines = !(flags & (16 | 64));
  std::vector<ModelPoint> points;
  for (const Group* next; (next = Next());) {
    const Group& g = *next;
    if (g.code != 0) continue;
    const Kind kind{Trimmed(g.value)};
    if (kind == "SEQEND") {
      SkipEntity();
      break;
    }
    if (kind != "VERTEX") {  // a POLYLINE that ends without SEQEND
      Unread();
      break;
    }
    double p[3] = {0, 0, elevation};
    for (const Group* next; (next = Field());) {
      const Group& f = *next;
      if (f.code == 10 || f.code == 20 || (f.code == 30 && is3d)) p[f.code / 10 - 1] = Number(f);
    }
    points.push_back(FromDxf(p[0], p[1], p[2]));
  }
  if (error_ || !lines || points.size() < 2) return;
  const ModelLine line = LineOf(look);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Emit(line, points[i], points[i + 1]);
  if (closed && points.size() > 2) Emit(line, points.back(), points[0]);
}

void DxfReader::ReadLwPolyline(EntityLook& look) {
  int flags = 0;
  double elevation = 0;
  std::vector<std::array<double, 2>> points;
  for (const Group* next; (next = Field());) {
    const Group& g = *next;
    if (look.Take(g)) continue;
    if (g.code == 70) ParseWhole(Trimmed(g.value), flags);
    if (g.code == 38) elevation = Number(g);
    if (g.code == 10) points.push_back({Number(g), 0});
    if (g.code == 20 && !points.empty()) points.back()[1] = Number(g);
  }
  if (error_ || points.size() < 2) return;
  std::vector<ModelPoint> model;
  for (const auto& p : points) model.push_back(FromDxf(p[0], p[1], elevation));
  const ModelLine line = LineOf(look);
  for (std::size_t i = 0; i + 1 < model.size(); ++i) Emit(line, model[i], model[i + 1]);
  if ((flags & 1) && model.size() > 2) Emit(line, model.back(), model[0]);
}

void DxfReader::Read3dFace(EntityLook& look) {
  double p[4][3] = {};
  int hidden = 0;
  for (const Group* next; (next = Field());) {
    const Group& g = *next;
    if (look.Take(g)) continue;
    if (g.code == 70) ParseWhole(Trimmed(g.value), hidden);
    if (g.code >= 10 && g.code <= 33 && g.code % 10 <= 3) p[g.code % 10][g.code / 10 - 1] = Number(g);
  }
  if (error_) return;
  const ModelLine line = LineOf(look);
  for (int edge = 0; edge < 4; ++edge) {
    if (hidden & (1 << edge)) continue;
    const double* a = p[edge];
    const double* b = p[(edge + 1) % 4];
    Emit(line, FromDxf(a[0], a[1], a[2]), FromDxf(b[0], b[1], b[2]));
  }
}

void DxfReader::ReadEntities() {
  while (const std::optional<Kind> next = NextObject()) {
    const Kind& kind = *next;
    EntityLook look;
    if (kind == "LINE") ReadLine(look);
    else if (kind == "POLYLINE") ReadPolyline(look);
    else if (kind == "LWPOLYLINE") ReadLwPolyline(look);
    else if (kind == "3DFACE") Read3dFace(look);
    else SkipEntity();
  }
}

Parsed<std::vector<ModelLine>> DxfReader::Read() {
  if (bytes_.substr(0, 18) == "AutoCAD Binary DXF")
    return FormatError{FormatFault::Malformed, "a binary DXF; only the ASCII form is read"};
  // Room made once for as many lines as the file's size suggests (a point
  // of a polyline takes some 16 bytes, a LINE 40 and more), but no more than
  // a drawing holds: a list grown line by line moves its lines again and again.
  lines_.reserve(std::min(bytes_.size() / 16, std::size_t(kFullAt)));
  while (!error_) {
    const Group* g = Next();
    if (!g) break;
    if (g->code != 0) continue;
    const Kind kind{Trimmed(g->value)};
    if (kind == "EOF") break;
    if (kind != "SECTION") continue;
    const Group* name = Next();
    if (!name) break;
    section_ = Upper(Trimmed(name->value));
    if (section_ == "TABLES") {
      ReadTables();
    } else if (section_ == "ENTITIES") {
      ReadEntities();
    } else {
      while (!error_) {
        const Group* f = Next();
        if (!f) break;
        if (f->code == 0 && Kind{Trimmed(f->value)} == "ENDSEC") {
          section_.clear();
          break;
        }
      }
    }
  }
  if (error_) return *error_;
  if (!section_.empty())
    return FormatError{FormatFault::EarlyEnd, "the file ends inside its " + section_ + " section"};
  return std::move(lines_);
}

}  // namespace

std::string EncodeDxf(const std::vector<DrawnLine>& lines, const AttributeColours& colours) {
  DxfWriter w;
  std::array<bool, 16> layerUsed{};
  std::vector<std::uint16_t> styles;
  Point3 low{}, high{};
  bool first = true;
  for (const DrawnLine& line : lines) {
    layerUsed[std::size_t(line.colour & 15)] = true;
    if (line.style != 0xFFFF && std::find(styles.begin(), styles.end(), line.style) == styles.end())
      styles.push_back(line.style);
    for (const Point3& p : {line.a, line.b}) {
      // In the DXF's axes: X = x, Y = -z, Z = y.
      const Point3 q{p.x, std::int16_t(-p.z), p.y};
      if (first) low = high = q, first = false;
      low = {std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z)};
      high = {std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z)};
    }
  }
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
  w.Group(70, int(styles.size() + 1));
  auto linetype = [&](const std::string& name, const std::string& description, const std::vector<int>& elements) {
    w.Group(0, "LTYPE");
    w.Group(2, name);
    w.Group(70, 0);
    w.Group(3, description);
    w.Group(72, 65);
    w.Group(73, int(elements.size()));
    int total = 0;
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
  for (const DrawnLine& line : lines) {
    w.Group(0, "LINE");
    w.Group(8, UpperName(line.colour & 15));
    w.Group(6, LinetypeName(line.style));
    w.Point(10, line.a);
    w.Point(11, line.b);
  }
  w.Group(0, "ENDSEC");
  w.Group(0, "EOF");
  return std::move(w.Result());
}

Parsed<std::vector<ModelLine>> DecodeDxf(std::string_view bytes) { return DxfReader(bytes).Read(); }

std::uint16_t DashPatternOf(const std::vector<double>& elements) {
  double total = 0;
  for (const double e : elements) total += std::abs(e);
  if (!(total > 0) || !std::isfinite(total)) return 0xFFFF;
  std::uint16_t pattern = 0;
  // Every dash and dot lights at least the step it starts in, so that a
  // linetype of dots does not vanish.
  double start = 0;
  for (const double e : elements) {
    if (e >= 0) pattern |= std::uint16_t(1u << (15 - std::min(15, int(start * 16 / total))));
    start += std::abs(e);
  }
  for (int step = 0; step < 16; ++step) {
    const double middle = (step + 0.5) * total / 16;
    double at = 0;
    for (const double e : elements) {
      at += std::abs(e);
      if (middle < at) {
        if (e > 0) pattern |= std::uint16_t(1u << (15 - step));
        break;
      }
    }
  }
  return pattern;
}

}  // namespace korvane
