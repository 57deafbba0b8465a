// The DXF reader: the groups of the file, the tables, the blocks and the
// entities of model space, expanded through their inserts into lines and
// curves of the model.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>

#include "exchange_formats/dxf_file.h"
#include "exchange_formats/text_fields.h"

namespace korvane {
namespace {

// ---- the groups of the file ------------------------------------------------

struct Group {
  int code;
  std::string_view value;
  std::size_t line;  // of the code, from 1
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

// ---- space -----------------------------------------------------------------

using Vec = ModelPoint;  // in the file's axes

Vec Plus(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Times(const Vec& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const Vec& a) { return std::hypot(a.x, a.y, a.z); }
Vec Unit(const Vec& a) {
  const double length = Length(a);
  return length > 0 ? Times(a, 1 / length) : a;
}
bool Finite(const Vec& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

// p -> x * X + y * Y + z * Z + origin.
struct Affine {
  Vec X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, origin{};
  Vec Linear(const Vec& p) const { return Plus(Plus(Times(X, p.x), Times(Y, p.y)), Times(Z, p.z)); }
  Vec operator()(const Vec& p) const { return Plus(Linear(p), origin); }
  // This after `inner`.
  Affine After(const Affine& inner) const {
    return {Linear(inner.X), Linear(inner.Y), Linear(inner.Z), (*this)(inner.origin)};
  }
};

// The Object Coordinate System of an extrusion by the arbitrary-axis rule:
// its X is the world's Y (near the poles) or Z crossed with the extrusion,
// its Y the extrusion crossed with that, both made unit vectors.
Affine OcsOf(Vec extrusion) {
  const double length = Length(extrusion);
  if (!(length > 0) || !std::isfinite(length)) extrusion = {0, 0, 1};
  const Vec n = Unit(extrusion);
  constexpr double kPole = 1.0 / 64;
  const Vec x = Unit(std::abs(n.x) < kPole && std::abs(n.y) < kPole ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n));
  return {x, Unit(Cross(n, x)), n, {}};
}

constexpr double kTurn = 2 * std::numbers::pi;
double Radians(double degrees) { return std::fmod(degrees, 360.0) * std::numbers::pi / 180; }

// A sweep from start to end counter-clockwise: above 0, at most a whole turn.
double SweepOf(double start, double end, double turn) {
  double sweep = std::fmod(end - start, turn);
  if (sweep <= turn * 1e-12) sweep += turn;
  return sweep;
}

// ---- the records kept until the model is expanded --------------------------

using NameId = std::uint32_t;

// An entity's attributes as its groups give them (names in capitals).
struct Look {
  NameId layer = 0, linetype = 0;
  int colour = 256;  // by layer
  std::optional<Rgb> trueColour;
};

struct Layer {
  int colour = 7;  // negative: switched off
  std::optional<Rgb> trueColour;
  NameId linetype = 0;
  bool frozen = false;
};

struct Insert {
  NameId block = 0;
  Affine ocs;
  Vec at, scale{1, 1, 1};
  double rotation = 0;  // radians
  int columns = 1, rows = 1;
  double columnSpacing = 0, rowSpacing = 0;
};

enum class ItemKind : std::uint8_t { Segment, Arc, Spline, Insert, Skipped };

// One piece of a layout, in its layout's coordinates; `index` into the
// reader's list of its kind (for Skipped, the name of the entity's kind).
struct Item {
  ItemKind kind;
  std::uint32_t index;
  Look look;
};

struct Layout {
  Vec base{};
  std::vector<Item> items;
};

// What is said of what was not imported, besides the kinds by name.
enum Reason { kLayerOff, kLayerFrozen, kPaperSpace, kMissingBlock, kReasons };
constexpr const char* kReasonWords[kReasons] = {"on layers that are off", "on layers that are frozen", "in paper space",
                                                "inserts of blocks the file does not hold"};

// How deep blocks may be inserted in blocks: far deeper than drawings go,
// and shallow enough for the expansion's calls.
constexpr std::size_t kDeepestBlocks = 256;

// The attributes the insert of a block passes to its entities: its layer
// (for theirs on layer 0), its colour (for theirs by block) and its linetype.
struct Context {
  bool inBlock = false;
  NameId layer = 0, linetype = 0;
  Rgb colour;
};

class DxfReader {
 public:
  explicit DxfReader(std::string_view bytes) : bytes_(bytes) {
    kContinuous_ = Intern("CONTINUOUS");
    kByLayer_ = Intern("BYLAYER");
    kByBlock_ = Intern("BYBLOCK");
    kLayer0_ = Intern("0");
  }
  Parsed<DxfModel> Read();

 private:
  // The next group, or none at the end of the file and after a fault. The
  // group is the reader's own, good until the next call.
  const Group* Next();
  void Unread() { unread_ = true; }
  // The group's value as a number; 0 for one that is not, with the fault
  // kept, which ends the read: that 0 goes nowhere.
  double Number(const Group& g);
  void Fail(FormatFault fault, const std::string& what) {
    if (!error_) error_ = FormatError{fault, what};
  }
  std::optional<Kind> NextObject();
  // The groups of the object just begun, up to the next group 0, into fields_.
  void ReadFields();
  // The last value of a code among the fields, as a number, or `otherwise`.
  double Real(int code, double otherwise);
  int Whole(int code, int otherwise);
  Vec PointOf(int code, Vec otherwise = {});
  Vec Extrusion() { return PointOf(210, {0, 0, 1}); }

  NameId Intern(std::string_view upper);
  // The name a group gives, in capitals. Each text the file spells is
  // looked up as it stands first (its bytes stay for the whole read), since
  // an entity's layer and linetype are a few names, thousands of times over.
  NameId InternText(std::string_view text) {
    text = Trimmed(text);
    const auto found = spelled_.find(text);
    if (found != spelled_.end()) return found->second;
    const NameId id = Intern(Upper(text));
    spelled_.emplace(text, id);
    return id;
  }
  NameId InternUpper(std::string_view text) { return Intern(Upper(Trimmed(text))); }

  void ReadTables();
  void ReadBlocks();
  // The entities of a section up to its end (or, in a block, its ENDBLK),
  // into `layout`, or counted as in paper space when it is none.
  void ReadEntities(Layout* layout, bool block);
  // One entity whose kind was read, its fields read.
  void ReadEntity(const Kind& kind, Layout* layout);
  void ReadPolyline(Layout& layout, const Look& look);
  void ReadLwPolyline(Layout& layout, const Look& look);
  void ReadMesh(Layout& layout, const Look& look);

  // Pieces added to a layout; false past the pieces a model may hold.
  bool Room();
  void AddSegment(Layout& layout, const Look& look, const Vec& a, const Vec& b);
  void AddArc(Layout& layout, const Look& look, const ModelArc& arc);
  // From `a` to `b` in an OCS plane, straight or by a bulge.
  void AddBulged(Layout& layout, const Look& look, const Affine& ocs, double elevation, const Vec& a, const Vec& b,
                 double bulge);
  void AddSkipped(Layout& layout, const Look& look, std::string_view kind);

  // ---- expansion ----
  void Expand(std::uint32_t layout, const Affine& place, const Context& context);
  const Layer& LayerOf(NameId name) const;
  Rgb ColourOf(const Look& look, const Layer& layer, const Context& context) const;
  NameId LinetypeOf(const Look& look, const Layer& layer, const Context& context) const;
  const SharedName& LayerName(NameId name);
  bool Spend();

  std::string_view bytes_;
  std::size_t at_ = 0, line_ = 0;
  Group group_{};
  bool unread_ = false;
  std::optional<FormatError> error_;
  std::string section_;  // the section being read, for an early end
  std::vector<Group> fields_;

  std::unordered_map<std::string_view, NameId> spelled_;
  std::unordered_map<std::string, NameId> nameIds_;
  std::vector<std::string> names_;
  std::vector<SharedName> sharedNames_;
  NameId kContinuous_, kByLayer_, kByBlock_, kLayer0_;
  std::unordered_map<NameId, Layer> layers_;
  std::unordered_map<NameId, std::uint16_t> linetypes_;

  std::vector<Layout> layouts_{1};  // model space first, then the blocks
  std::unordered_map<NameId, std::uint32_t> blocks_;
  std::vector<std::array<Vec, 2>> segments_;
  std::vector<ModelArc> arcs_;
  std::vector<ModelSpline> splines_;
  std::vector<Insert> inserts_;
  std::size_t pieces_ = 0;

  // Of the expansion.
  ModelShapes shapes_;
  std::vector<std::uint32_t> expanding_;  // the blocks being expanded, outermost first
  std::size_t spent_ = 0;
  std::map<std::string, int> skippedKinds_;
  int reasons_[kReasons] = {};
};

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
      Fail(FormatFault::Malformed,
           "line " + std::to_string(codeLine) + ": not a group code: " + std::string(codeText.substr(0, 40)));
      return nullptr;
    }
  }
  if (at_ >= bytes_.size()) {
    Fail(FormatFault::EarlyEnd,
         "line " + std::to_string(codeLine) + ": group " + std::to_string(code) + " without its value");
    return nullptr;
  }
  ++line_;
  group_ = {code, line(), codeLine};
  return &group_;
}

double DxfReader::Number(const Group& g) {
  double value = 0;
  if (!ParseNumber(Trimmed(g.value), value))
    Fail(FormatFault::Malformed,
         "line " + std::to_string(g.line + 1) + ": not a number: " + std::string(Trimmed(g.value).substr(0, 40)));
  return value;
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

void DxfReader::ReadFields() {
  fields_.clear();
  for (const Group* g; (g = Next());) {
    if (g->code <= 0) {
      Unread();
      return;
    }
    fields_.push_back(*g);
  }
}

double DxfReader::Real(int code, double otherwise) {
  for (auto g = fields_.rbegin(); g != fields_.rend(); ++g)
    if (g->code == code) return Number(*g);
  return otherwise;
}

int DxfReader::Whole(int code, int otherwise) {
  for (auto g = fields_.rbegin(); g != fields_.rend(); ++g)
    if (g->code == code) {
      int value = otherwise;
      ParseWhole(Trimmed(g->value), value);
      return value;
    }
  return otherwise;
}

Vec DxfReader::PointOf(int code, Vec otherwise) {
  return {Real(code, otherwise.x), Real(code + 10, otherwise.y), Real(code + 20, otherwise.z)};
}

NameId DxfReader::Intern(std::string_view upper) {
  const auto [where, added] = nameIds_.try_emplace(std::string(upper), NameId(names_.size()));
  if (added) {
    names_.emplace_back(upper);
    sharedNames_.emplace_back();
  }
  return where->second;
}

const SharedName& DxfReader::LayerName(NameId name) {
  SharedName& shared = sharedNames_[name];
  if (shared.Text().empty()) shared = SharedName(names_[name]);
  return shared;
}

// ---- tables ------------------------------------------------------------------

void DxfReader::ReadTables() {
  while (const std::optional<Kind> next = NextObject()) {
    const Kind kind = *next;
    ReadFields();
    if (kind == "LAYER") {
      std::optional<NameId> name;
      Layer layer;
      layer.linetype = kContinuous_;
      for (const Group& f : fields_) {
        if (f.code == 2) name = InternUpper(f.value);
        if (f.code == 6) layer.linetype = InternUpper(f.value);
        if (f.code == 62) ParseWhole(Trimmed(f.value), layer.colour);
        if (f.code == 70) layer.frozen = Whole(70, 0) & 1;
        if (f.code == 420)
          if (const std::optional<int> c = ParseWhole(Trimmed(f.value))) layer.trueColour = RgbOf(std::uint32_t(*c));
      }
      if (name && !names_[*name].empty()) layers_[*name] = layer;
    } else if (kind == "LTYPE") {
      std::optional<NameId> name;
      std::vector<double> elements;
      for (const Group& f : fields_) {
        if (f.code == 2) name = InternUpper(f.value);
        if (f.code == 49) elements.push_back(Number(f));
      }
      double total = 0;
      for (const double e : elements) total += std::abs(e);
      if (!std::isfinite(total)) {
        Fail(FormatFault::TooLarge,
             "linetype " + (name ? names_[*name] : std::string()) + ": a pattern longer than any length");
        return;
      }
      if (!name || names_[*name].empty()) continue;
      const auto standard = std::find_if(std::begin(kStandardLinetypes), std::end(kStandardLinetypes),
                                         [&](const StandardLinetype& s) { return names_[*name] == s.name; });
      linetypes_[*name] = standard != std::end(kStandardLinetypes) ? standard->pattern : DashPatternOf(elements);
    }
  }
}

// ---- entities ----------------------------------------------------------------

bool DxfReader::Room() {
  if (++pieces_ <= std::size_t(kModelLinesMost)) return true;
  Fail(FormatFault::TooLarge, kTooManyModelLines);
  return false;
}

void DxfReader::AddSegment(Layout& layout, const Look& look, const Vec& a, const Vec& b) {
  if (!Room()) return;
  layout.items.push_back({ItemKind::Segment, std::uint32_t(segments_.size()), look});
  segments_.push_back({a, b});
}

void DxfReader::AddArc(Layout& layout, const Look& look, const ModelArc& arc) {
  if (!Room()) return;
  layout.items.push_back({ItemKind::Arc, std::uint32_t(arcs_.size()), look});
  arcs_.push_back(arc);
}

void DxfReader::AddSkipped(Layout& layout, const Look& look, std::string_view kind) {
  if (!Room()) return;
  layout.items.push_back({ItemKind::Skipped, Intern(Upper(kind)), look});
}

// A bulge is the tangent of a quarter of the arc's angle, positive
// counter-clockwise: the centre lies left of the chord by (1/b - b)/4 of
// its length turned a quarter turn.
void DxfReader::AddBulged(Layout& layout, const Look& look, const Affine& ocs, double elevation, const Vec& a,
                          const Vec& b, double bulge) {
  const Vec p{a.x, a.y, elevation}, q{b.x, b.y, elevation};
  if (bulge == 0 || (a.x == b.x && a.y == b.y)) {
    AddSegment(layout, look, ocs(p), ocs(q));
    return;
  }
  const Vec chord = Minus(q, p);
  const double offset = (1 / bulge - bulge) / 4;
  const Vec centre{(p.x + q.x) / 2 - chord.y * offset, (p.y + q.y) / 2 + chord.x * offset, elevation};
  const double radius = std::hypot(p.x - centre.x, p.y - centre.y);
  ModelArc arc;
  arc.centre = ocs(centre);
  arc.u = ocs.Linear({radius, 0, 0});
  arc.v = ocs.Linear({0, radius, 0});
  arc.start = std::atan2(p.y - centre.y, p.x - centre.x);
  arc.sweep = 4 * std::atan(bulge);
  AddArc(layout, look, arc);
}

void DxfReader::ReadLwPolyline(Layout& layout, const Look& look) {
  struct Vertex {
    Vec p;
    double bulge = 0;
  };
  std::vector<Vertex> vertices;
  for (const Group& g : fields_) {
    if (g.code == 10) vertices.push_back({{Number(g), 0, 0}});
    if (g.code == 20 && !vertices.empty()) vertices.back().p.y = Number(g);
    if (g.code == 42 && !vertices.empty()) vertices.back().bulge = Number(g);
  }
  if (error_ || vertices.size() < 2) return;
  const Affine ocs = OcsOf(Extrusion());
  const double elevation = Real(38, 0);
  const bool closed = Whole(70, 0) & 1;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
    AddBulged(layout, look, ocs, elevation, vertices[i].p, vertices[i + 1].p, vertices[i].bulge);
  if (closed && vertices.size() > 2)
    AddBulged(layout, look, ocs, elevation, vertices.back().p, vertices[0].p, vertices.back().bulge);
}

void DxfReader::ReadPolyline(Layout& layout, const Look& look) {
  const int flags = Whole(70, 0);
  const double elevation = Real(30, 0);
  const Affine ocs = OcsOf(Extrusion());
  const int meshM = Whole(71, 0), meshN = Whole(72, 0);
  struct Vertex {
    Vec p;
    double bulge;
    int flags;
    int faces[4];
  };
  std::vector<Vertex> vertices;
  for (const Group* next; (next = Next());) {
    if (next->code != 0) continue;
    const Kind kind{Trimmed(next->value)};
    if (kind == "SEQEND") {
      ReadFields();
      break;
    }
    if (kind != "VERTEX") {  // a POLYLINE that ends without SEQEND
      Unread();
      break;
    }
    ReadFields();
    if (vertices.size() >= std::size_t(kModelPointsMost)) {
      Fail(FormatFault::TooLarge, kTooManyModelLines);
      return;
    }
    vertices.push_back(
        {PointOf(10), Real(42, 0), Whole(70, 0), {Whole(71, 0), Whole(72, 0), Whole(73, 0), Whole(74, 0)}});
  }
  if (error_) return;
  const bool closed = flags & 1;
  if (flags & 64) {
    // A polyface mesh: its points, then its faces, each naming up to four
    // points from 1; a negative number hides the edge that starts there.
    std::vector<Vec> points;
    for (const Vertex& v : vertices)
      if ((v.flags & 64) && (v.flags & 128)) points.push_back(v.p);
    for (const Vertex& v : vertices) {
      if (!(v.flags & 128) || (v.flags & 64)) continue;
      int corners[4], count = 0;
      for (const int f : v.faces)
        if (f != 0) corners[count++] = f;
      for (int k = 0; k < count && count >= 2; ++k) {
        const int from = corners[k], to = corners[(k + 1) % count];
        if (count == 2 && k == 1) break;
        const std::size_t a = std::size_t(std::abs(from)), b = std::size_t(std::abs(to));
        if (from < 0 || a > points.size() || b > points.size()) continue;
        AddSegment(layout, look, points[a - 1], points[b - 1]);
      }
    }
    return;
  }
  if (flags & 16) {
    // A polygon mesh of M rows of N points: lines along each row and each
    // column, round again where the mesh is closed that way (1: M, 32: N).
    if (meshM < 1 || meshN < 1 || std::size_t(meshM) * std::size_t(meshN) > vertices.size()) return;
    auto at = [&](int m, int n) { return vertices[std::size_t(m) * std::size_t(meshN) + std::size_t(n)].p; };
    for (int m = 0; m < meshM; ++m)
      for (int n = 0; n < meshN; ++n) {
        if (n + 1 < meshN || ((flags & 32) && meshN > 2)) AddSegment(layout, look, at(m, n), at(m, (n + 1) % meshN));
        if (m + 1 < meshM || ((flags & 1) && meshM > 2)) AddSegment(layout, look, at(m, n), at((m + 1) % meshM, n));
      }
    return;
  }
  // A 2D or 3D polyline; the frame points of a spline-fit one (16) are not on it.
  std::erase_if(vertices, [](const Vertex& v) { return v.flags & 16; });
  if (vertices.size() < 2) return;
  const bool is3d = flags & 8;
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 1 == n && !(closed && n > 2)) break;
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % n];
    if (is3d)
      AddSegment(layout, look, a.p, b.p);
    else
      AddBulged(layout, look, ocs, elevation, a.p, b.p, a.bulge);
  }
}

void DxfReader::ReadMesh(Layout& layout, const Look& look) {
  // The groups in their order: 92 and that many points, 93 and that many
  // numbers of the face list (each face its count, then its points from 0),
  // 94 and its edges; 95 and its creases.
  std::vector<Vec> points;
  std::vector<int> faceList;
  std::size_t i = 0;
  auto count = [&](const Group& g) {
    const std::optional<int> n = ParseWhole(Trimmed(g.value));
    return n && *n > 0 ? std::size_t(*n) : std::size_t(0);
  };
  while (i < fields_.size() && !error_) {
    const Group& g = fields_[i++];
    if (g.code == 92) {
      const std::size_t n = count(g);
      while (points.size() < n && i < fields_.size() && fields_[i].code == 10) {
        points.push_back({Number(fields_[i]), 0, 0});
        if (i + 1 < fields_.size() && fields_[i + 1].code == 20) points.back().y = Number(fields_[++i]);
        if (i + 1 < fields_.size() && fields_[i + 1].code == 30) points.back().z = Number(fields_[++i]);
        ++i;
      }
    } else if (g.code == 93) {
      const std::size_t n = count(g);
      while (faceList.size() < n && i < fields_.size() && fields_[i].code == 90) {
        int value = -1;
        ParseWhole(Trimmed(fields_[i++].value), value);
        faceList.push_back(value);
      }
    }
  }
  for (std::size_t f = 0; f < faceList.size();) {
    const int corners = faceList[f++];
    if (corners < 1 || std::size_t(corners) > faceList.size() - f) break;
    for (int k = 0; k < corners; ++k) {
      const int a = faceList[f + std::size_t(k)], b = faceList[f + std::size_t((k + 1) % corners)];
      if (a >= 0 && b >= 0 && std::size_t(a) < points.size() && std::size_t(b) < points.size() && a != b)
        AddSegment(layout, look, points[std::size_t(a)], points[std::size_t(b)]);
    }
    f += std::size_t(corners);
  }
}

void DxfReader::ReadEntity(const Kind& kind, Layout* layout) {
  if (kind == "SEQEND" || kind == "VERTEX" || kind == "ENDBLK") return;
  Look look;
  look.layer = kLayer0_;
  look.linetype = kByLayer_;
  bool paper = !layout;
  for (const Group& g : fields_) {
    switch (g.code) {
      case 8: look.layer = InternText(g.value); break;
      case 6: look.linetype = InternText(g.value); break;
      case 62: ParseWhole(Trimmed(g.value), look.colour); break;
      case 420:
        if (const std::optional<int> c = ParseWhole(Trimmed(g.value)))
          look.trueColour = RgbOf(std::uint32_t(*c) & 0xFFFFFF);
        break;
      case 67: paper = paper || Whole(67, 0) == 1; break;
      default: break;
    }
  }
  if (paper) {
    if (kind == "POLYLINE") {  // its vertices go with it
      Layout none;
      ReadPolyline(none, look);
    }
    ++reasons_[kPaperSpace];
    return;
  }
  Layout& into = *layout;
  if (kind == "LINE") {
    AddSegment(into, look, PointOf(10), PointOf(11));
  } else if (kind == "POLYLINE") {
    ReadPolyline(into, look);
  } else if (kind == "LWPOLYLINE") {
    ReadLwPolyline(into, look);
  } else if (kind == "CIRCLE" || kind == "ARC") {
    const Affine ocs = OcsOf(Extrusion());
    const double radius = Real(40, 0);
    ModelArc arc;
    arc.centre = ocs(PointOf(10));
    arc.u = ocs.Linear({radius, 0, 0});
    arc.v = ocs.Linear({0, radius, 0});
    if (kind == "ARC") {
      arc.start = Radians(Real(50, 0));
      arc.sweep = SweepOf(arc.start, Radians(Real(51, 360)), kTurn);
    } else {
      arc.sweep = kTurn;
    }
    if (radius > 0) AddArc(into, look, arc);
  } else if (kind == "ELLIPSE") {
    const Vec major = PointOf(11), normal = Unit(Extrusion());
    const Vec across = Unit(Cross(normal, major));
    const double ratio = Real(40, 1);
    ModelArc arc;
    arc.centre = PointOf(10);
    arc.u = major;
    arc.v = Times(across, Length(major) * ratio);
    const double start = Real(41, 0), end = Real(42, kTurn);
    arc.start = std::fmod(start, kTurn);
    arc.sweep = SweepOf(start, end, kTurn);
    if (Length(major) > 0 && Length(across) > 0)
      AddArc(into, look, arc);
    else
      AddSkipped(into, look, "ELLIPSE");
  } else if (kind == "SPLINE") {
    ModelSpline spline;
    spline.degree = Whole(71, 3);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Group& g = fields_[i];
      auto point = [&](int code) {
        Vec p{Number(g), 0, 0};
        if (i + 1 < fields_.size() && fields_[i + 1].code == code + 10) p.y = Number(fields_[++i]);
        if (i + 1 < fields_.size() && fields_[i + 1].code == code + 20) p.z = Number(fields_[++i]);
        return p;
      };
      if (g.code == 10)
        spline.control.push_back(point(10));
      else if (g.code == 11)
        spline.fit.push_back(point(11));
      else if (g.code == 40)
        spline.knots.push_back(Number(g));
      else if (g.code == 41)
        spline.weights.push_back(Number(g));
    }
    if (spline.weights.size() != spline.control.size()) spline.weights.clear();
    if (spline.control.size() + spline.fit.size() > std::size_t(kModelPointsMost)) {
      Fail(FormatFault::TooLarge, kTooManyModelLines);
    } else if (spline.control.size() >= 2 || spline.fit.size() >= 2) {
      // A spline takes at least a chord for each of its points: it counts as many pieces.
      pieces_ += spline.control.size() + spline.fit.size();
      if (!Room()) return;
      into.items.push_back({ItemKind::Spline, std::uint32_t(splines_.size()), look});
      splines_.push_back(std::move(spline));
    } else {
      AddSkipped(into, look, "SPLINE");
    }
  } else if (kind == "3DFACE") {
    const Vec corners[4] = {PointOf(10), PointOf(11), PointOf(12), PointOf(13)};
    const int hidden = Whole(70, 0);
    // Edges 1 to 4 hidden by bits 1, 2, 4, 8; a triangle repeats its third corner.
    for (int edge = 0; edge < 4; ++edge) {
      const Vec& a = corners[edge];
      const Vec& b = corners[(edge + 1) % 4];
      if (!(hidden & (1 << edge)) && !(edge == 2 && a == b)) AddSegment(into, look, a, b);
    }
  } else if (kind == "SOLID" || kind == "TRACE") {
    // Corners in the order 1, 2, 4, 3 round the outline; a triangle repeats its third.
    const Affine ocs = OcsOf(Extrusion());
    const Vec c[4] = {ocs(PointOf(10)), ocs(PointOf(11)), ocs(PointOf(12)), ocs(PointOf(13))};
    const int order[4] = {0, 1, 3, 2};
    for (int k = 0; k < 4; ++k) {
      const Vec& a = c[order[k]];
      const Vec& b = c[order[(k + 1) % 4]];
      if (!(a == b)) AddSegment(into, look, a, b);
    }
  } else if (kind == "MESH") {
    ReadMesh(into, look);
  } else if (kind == "DIMENSION") {
    // Its lines, arrows and text are a block of its own, in world coordinates.
    Insert insert;
    for (const Group& g : fields_)
      if (g.code == 2) insert.block = InternUpper(g.value);
    if (insert.block == 0 || names_[insert.block].empty()) return AddSkipped(into, look, kind.text);
    if (!Room()) return;
    into.items.push_back({ItemKind::Insert, std::uint32_t(inserts_.size()), look});
    inserts_.push_back(insert);
  } else if (kind == "INSERT") {
    Insert insert;
    insert.block = InternUpper([&] {
      for (const Group& g : fields_)
        if (g.code == 2) return g.value;
      return std::string_view();
    }());
    insert.ocs = OcsOf(Extrusion());
    insert.at = PointOf(10);
    insert.scale = {Real(41, 1), Real(42, 1), Real(43, 1)};
    insert.rotation = Radians(Real(50, 0));
    insert.columns = std::max(1, Whole(70, 1));
    insert.rows = std::max(1, Whole(71, 1));
    insert.columnSpacing = Real(44, 0);
    insert.rowSpacing = Real(45, 0);
    if (!Room()) return;
    into.items.push_back({ItemKind::Insert, std::uint32_t(inserts_.size()), look});
    inserts_.push_back(insert);
  } else {
    AddSkipped(into, look, kind.text);
  }
}

void DxfReader::ReadEntities(Layout* layout, bool block) {
  while (const std::optional<Kind> next = NextObject()) {
    const Kind kind = *next;
    if (block && kind == "ENDBLK") {
      ReadFields();
      return;
    }
    ReadFields();
    ReadEntity(kind, layout);
    if (error_) return;
  }
}

void DxfReader::ReadBlocks() {
  while (const std::optional<Kind> next = NextObject()) {
    if (!(*next == "BLOCK")) continue;
    ReadFields();
    std::string name;
    for (const Group& g : fields_)
      if (g.code == 2) name = Upper(Trimmed(g.value));
    // The paper-space layouts are blocks whose names begin so.
    const bool paper = name.rfind("*PAPER_SPACE", 0) == 0;
    Layout* layout = nullptr;
    if (!paper) {
      const NameId id = Intern(name);
      const auto [where, added] = blocks_.try_emplace(id, std::uint32_t(layouts_.size()));
      if (added) layouts_.emplace_back();
      layout = &layouts_[where->second];
      layout->base = PointOf(10);
    }
    ReadEntities(layout, true);
    if (error_ || section_.empty()) return;
  }
}

// ---- expansion -------------------------------------------------------------

bool DxfReader::Spend() {
  if (++spent_ <= 4 * std::size_t(kModelLinesMost)) return true;
  Fail(FormatFault::TooLarge, kTooManyModelLines);
  return false;
}

const Layer& DxfReader::LayerOf(NameId name) const {
  static const Layer kNoLayer;
  const auto found = layers_.find(name);
  return found == layers_.end() ? kNoLayer : found->second;
}

// The colour index's colour; a negative one is a layer switched off, in its colour.
Rgb IndexColour(int index) {
  const long long magnitude = std::llabs((long long)index);
  return RgbOf(DxfColourTable()[std::size_t(std::clamp(magnitude, 1LL, 255LL))]);
}

Rgb DxfReader::ColourOf(const Look& look, const Layer& layer, const Context& context) const {
  if (look.trueColour) return *look.trueColour;
  if (look.colour >= 1 && look.colour <= 255) return IndexColour(look.colour);
  if (look.colour == 0) return context.inBlock ? context.colour : IndexColour(7);  // by block
  return layer.trueColour ? *layer.trueColour : IndexColour(layer.colour);         // by layer
}

NameId DxfReader::LinetypeOf(const Look& look, const Layer& layer, const Context& context) const {
  if (look.linetype == kByLayer_) return layer.linetype ? layer.linetype : kContinuous_;
  if (look.linetype == kByBlock_) return context.inBlock ? context.linetype : kContinuous_;
  return look.linetype;
}

void DxfReader::Expand(std::uint32_t layoutIndex, const Affine& place, const Context& context) {
  // The layout's items are read by index: nothing is added to a layout now.
  const Layout& layout = layouts_[layoutIndex];
  for (const Item& item : layout.items) {
    if (error_ || !Spend()) return;
    // An entity on layer 0 in a block takes the layer of the insert.
    const NameId layerName = context.inBlock && item.look.layer == kLayer0_ ? context.layer : item.look.layer;
    const Layer& layer = LayerOf(layerName);
    if (layer.colour < 0 || layer.frozen) {
      ++reasons_[layer.frozen ? kLayerFrozen : kLayerOff];
      continue;
    }
    if (item.kind == ItemKind::Skipped) {
      ++skippedKinds_[names_[item.index]];
      continue;
    }
    const Rgb colour = ColourOf(item.look, layer, context);
    const NameId linetype = LinetypeOf(item.look, layer, context);
    const auto pattern = linetypes_.find(linetype);
    const std::uint16_t style = pattern == linetypes_.end() ? std::uint16_t(0xFFFF) : pattern->second;
    auto beyond = [this] { Fail(FormatFault::TooLarge, "a point placed beyond the numbers a model can hold"); };
    switch (item.kind) {
      case ItemKind::Segment: {
        const auto& [a, b] = segments_[item.index];
        const Vec p = place(a), q = place(b);
        if (!Finite(p) || !Finite(q)) return beyond();
        shapes_.lines.push_back({DxfToDrawing(p), DxfToDrawing(q), LayerName(layerName), colour, style});
        break;
      }
      case ItemKind::Arc: {
        const ModelArc& arc = arcs_[item.index];
        ModelArc placed{DxfToDrawing(place(arc.centre)), DxfToDrawing(place.Linear(arc.u)),
                        DxfToDrawing(place.Linear(arc.v)), arc.start, arc.sweep};
        if (!Finite(placed.centre) || !Finite(placed.u) || !Finite(placed.v)) return beyond();
        shapes_.curves.push_back({placed, LayerName(layerName), colour, style, shapes_.lines.size()});
        break;
      }
      case ItemKind::Spline: {
        ModelSpline spline = splines_[item.index];
        spent_ += spline.control.size() + spline.fit.size();
        if (!Spend()) return;
        for (auto* points : {&spline.control, &spline.fit})
          for (Vec& p : *points) {
            p = DxfToDrawing(place(p));
            if (!Finite(p)) return beyond();
          }
        shapes_.curves.push_back({std::move(spline), LayerName(layerName), colour, style, shapes_.lines.size()});
        break;
      }
      case ItemKind::Insert: {
        const Insert& insert = inserts_[item.index];
        const auto block = blocks_.find(insert.block);
        if (block == blocks_.end()) {
          ++reasons_[kMissingBlock];
          break;
        }
        if (std::find(expanding_.begin(), expanding_.end(), block->second) != expanding_.end() ||
            block->second == layoutIndex) {
          Fail(FormatFault::Malformed, "the block " + names_[insert.block] + " inserts itself");
          return;
        }
        if (expanding_.size() >= kDeepestBlocks) {
          Fail(FormatFault::TooLarge,
               "blocks inserted in blocks more than " + std::to_string(kDeepestBlocks) + " deep");
          return;
        }
        const Context inner{true, layerName, linetype, colour};
        const Vec base = layouts_[block->second].base;
        const double c = std::cos(insert.rotation), s = std::sin(insert.rotation);
        expanding_.push_back(layoutIndex);
        for (int row = 0; row < insert.rows && !error_; ++row)
          for (int column = 0; column < insert.columns && !error_; ++column) {
            if (!Spend()) break;
            // In the insert's OCS: the block's base point to the insert point, scaled,
            // then turned, the rows and columns along the turned axes.
            const Vec offset{column * insert.columnSpacing, row * insert.rowSpacing, 0};
            const Vec x{c * insert.scale.x, s * insert.scale.x, 0}, y{-s * insert.scale.y, c * insert.scale.y, 0},
                z{0, 0, insert.scale.z};
            const Vec at = Plus(insert.at, Vec{c * offset.x - s * offset.y, s * offset.x + c * offset.y, 0});
            Affine local{x, y, z, {}};
            local.origin = Minus(at, local.Linear(base));
            Expand(block->second, place.After(insert.ocs.After(local)), inner);
          }
        expanding_.pop_back();
        break;
      }
      case ItemKind::Skipped: break;
    }
  }
}

Parsed<DxfModel> DxfReader::Read() {
  if (bytes_.substr(0, 18) == "AutoCAD Binary DXF")
    return FormatError{FormatFault::Malformed, "a binary DXF; only the ASCII form is read"};
  // A byte-order mark, as some writers put one.
  if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") bytes_.remove_prefix(3);
  if (const std::optional<std::size_t> at = FirstControlByte(bytes_))
    return FormatError{FormatFault::NotThisFormat, "not a DXF file: byte " + std::to_string(*at + 1) + " is not text"};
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
    } else if (section_ == "BLOCKS") {
      ReadBlocks();
    } else if (section_ == "ENTITIES") {
      ReadEntities(&layouts_[0], false);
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
  if (!section_.empty()) return FormatError{FormatFault::EarlyEnd, "the file ends inside its " + section_ + " section"};
  Expand(0, Affine{}, Context{});
  if (error_) return *error_;
  if (shapes_.lines.size() > std::size_t(kModelLinesMost))
    return FormatError{FormatFault::TooLarge, kTooManyModelLines};
  DxfModel model;
  model.shapes = std::move(shapes_);
  // The kinds by count, the most first, then the reasons.
  std::vector<std::pair<std::string, int>> kinds(skippedKinds_.begin(), skippedKinds_.end());
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  model.notImported = std::move(kinds);
  for (int r = 0; r < kReasons; ++r)
    if (reasons_[r]) model.notImported.push_back({kReasonWords[r], reasons_[r]});
  return model;
}

}  // namespace

ModelPoint DxfToDrawing(const ModelPoint& p) { return {p.x, p.z, -p.y}; }
ModelPoint DrawingToDxf(const ModelPoint& p) { return {p.x, -p.z, p.y}; }

Parsed<DxfModel> DecodeDxf(std::string_view bytes) {
  try {
    return DxfReader(bytes).Read();
  } catch (const std::bad_alloc&) {
    return FormatError{FormatFault::TooLarge, "more than the memory holds"};
  }
}

std::string NotImportedWords(const std::vector<std::pair<std::string, int>>& notImported) {
  std::string words;
  for (const auto& [what, count] : notImported)
    words += (words.empty() ? "" : ", ") + std::to_string(count) + " " + what;
  return words;
}

std::uint16_t DashPatternOf(const std::vector<double>& elements) {
  double total = 0;
  for (const double e : elements) total += std::abs(e);
  if (!(total > 0) || !std::isfinite(total)) return 0xFFFF;
  std::uint16_t pattern = 0;
  // Every dash and dot lights at least the step it starts in, so that a
  // linetype of dots does not vanish. Each place is taken as its share of
  // the whole, which stays within 0..1 whatever the lengths.
  double start = 0;
  for (const double e : elements) {
    if (e >= 0) pattern |= std::uint16_t(1u << (15 - std::min(15, int(start / total * 16))));
    start += std::abs(e);
  }
  for (int step = 0; step < 16; ++step) {
    const double middle = (step + 0.5) / 16;
    double at = 0;
    for (const double e : elements) {
      at += std::abs(e) / total;
      if (middle < at) {
        if (e > 0) pattern |= std::uint16_t(1u << (15 - step));
        break;
      }
    }
  }
  return pattern;
}

}  // namespace korvane
