/*
 * Writes drawing lines as OBJ text with a matching material text, and reads both kinds back. Both
 * readers first join continued lines, then cut comments, split words and act on the first word,
 * passing over the kinds they don't know. Vertex references are resolved as they are met, against
 * the vertices read so far, and the material in force is copied into each line as its colour name.
 * The first bad line ends the reading with an error that carries its line number.
 */
#include "formats/obj_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "formats/text_fields.h"

namespace korvane {
namespace {

// Six decimals are enough for DecodeMtl to get the same byte back: 128 is written as 0.501961, and
// 0.501961 * 255 = 128.000055 rounds to 128.
std::string KdOf(const Rgb& c) {
  char text[64];
  std::snprintf(text, sizeof text, "Kd %.6f %.6f %.6f\n", c.r / 255.0, c.g / 255.0, c.b / 255.0);
  return text;
}

std::uint64_t KeyOf(const Point3& p) {
  return std::uint64_t(std::uint16_t(p.x)) << 32 | std::uint64_t(std::uint16_t(p.y)) << 16 | std::uint16_t(p.z);
}

// The logical lines of the file: a line ending in "\" goes on in the next,
// and each keeps the number of the line it began on.
struct LogicalLine {
  std::string text;
  std::size_t number;
};
std::vector<LogicalLine> LogicalLines(std::string_view bytes) {
  std::vector<LogicalLine> lines;
  std::string pending;
  std::size_t number = 0, startedAt = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Without a final newline, find returns npos and the minimum makes it the end of the bytes;
    // the next start then lies past the end and stops the loop.
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++number;
    if (pending.empty()) startedAt = number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty() && line.back() == '\\') {
      pending.append(line.substr(0, line.size() - 1)).push_back(' ');
      continue;
    }
    pending.append(line);
    lines.push_back({std::move(pending), startedAt});
    pending.clear();
  }
  // Text is still pending here only when the last line of the file ended in "\".
  if (!pending.empty()) lines.push_back({std::move(pending), startedAt});
  return lines;
}

FormatError At(std::size_t line, FormatFault fault, const std::string& what) {
  return {fault, "line " + std::to_string(line) + ": " + what};
}

}  // namespace

ObjFiles EncodeObj(const std::vector<DrawnLine>& lines, const AttributeColours& colours, const std::string& mtlName,
                   const std::string& title) {
  ObjFiles files;
  std::string& obj = files.obj;
  obj += "# " + title + ": " + std::to_string(lines.size()) + " lines\n";
  if (!mtlName.empty()) obj += "mtllib " + mtlName + "\n";
  std::unordered_map<std::uint64_t, std::size_t> index;
  std::vector<std::array<std::size_t, 2>> ends;
  ends.reserve(lines.size());
  // Returns the number of a point and writes its "v" record on first use. The size is read before
  // the insertion, so numbers run from 1 in the order of the records, as OBJ counts them.
  auto vertex = [&](const Point3& p) {
    const auto [where, added] = index.try_emplace(KeyOf(p), index.size() + 1);
    if (added) obj += "v " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
    return where->second;
  };
  // A pass of its own, so that the "v" records all precede the "l" records that refer to them. The
  // braces evaluate left to right, so the first end is numbered before the second.
  for (const DrawnLine& line : lines) ends.push_back({vertex(line.a), vertex(line.b)});

  std::array<bool, 16> used{};
  // No attribute equals -1, so the first line always writes a usemtl. Attributes 2, 2, 5, 2 write
  // three of them, while the material text defines 2 and 5 once each.
  int current = -1;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int attribute = lines[k].colour & 15;
    if (attribute != current) {
      obj += "usemtl " + AttributeName(attribute) + "\n";
      current = attribute;
      used[std::size_t(attribute)] = true;
    }
    obj += "l " + std::to_string(ends[k][0]) + " " + std::to_string(ends[k][1]) + "\n";
  }
  files.mtl = "# " + title + ": the colours of its attributes\n";
  for (int a = 0; a < 16; ++a) {
    if (!used[std::size_t(a)]) continue;
    files.mtl += "newmtl " + AttributeName(a) + "\n" + KdOf(colours[std::size_t(a)]);
  }
  return files;
}

Parsed<ObjModel> DecodeObj(std::string_view bytes) {
  ObjModel model;
  std::vector<ModelPoint> vertices;
  std::string material;
  for (const LogicalLine& line : LogicalLines(bytes)) {
    const std::string_view text = std::string_view(line.text).substr(0, line.text.find('#'));
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.empty()) continue;
    const std::string_view kind = words[0];
    if (kind == "v") {
      // x y z, then w or the colour some writers add; a point is its first three.
      if (words.size() < 4 || words.size() > 8) return At(line.number, FormatFault::Malformed, "a vertex of " +
                                                       std::to_string(words.size() - 1) + " numbers");
      double xyz[3];
      // The extra values are parsed too, so a vertex with a bad fourth field is refused although
      // that field is not kept.
      for (std::size_t i = 1; i < words.size(); ++i) {
        const std::optional<double> value = ParseNumber(words[i]);
        if (!value) return At(line.number, FormatFault::Malformed, "not a number: " + std::string(words[i]));
        if (i <= 3) xyz[i - 1] = *value;
      }
      vertices.push_back({xyz[0], xyz[1], xyz[2]});
    } else if (kind == "l" || kind == "f") {
      std::vector<std::size_t> refs;
      for (std::size_t i = 1; i < words.size(); ++i) {
        // Only the vertex number before the first slash counts: "3/1/2" gives 3.
        const std::string_view first = words[i].substr(0, words[i].find('/'));
        const std::optional<int> n = ParseWhole(first);
        if (!n) return At(line.number, FormatFault::Malformed, "not a vertex number: " + std::string(words[i]));
        const long long count = (long long)vertices.size();
        // A negative number counts back from the latest vertex: with 8 read, -1 is vertex 8,
        // stored as index 7, and -9 becomes 0 and is refused. A plain 0 or a vertex defined
        // further down is refused the same way.
        const long long at = *n < 0 ? count + *n + 1 : *n;
        if (at < 1 || at > count)
          return At(line.number, FormatFault::IndexOutOfRange,
                    "vertex " + std::to_string(*n) + " of " + std::to_string(count));
        refs.push_back(std::size_t(at - 1));
      }
      const bool face = kind == "f";
      if (refs.size() < (face ? 3u : 2u))
        return At(line.number, FormatFault::Malformed,
                  std::string(face ? "a face" : "a line") + " of " + std::to_string(refs.size()) + " points");
      // Joins neighbouring points, so four points give three lines, and a face adds a fourth back
      // to its start. An edge shared by two faces comes out twice; ImportModel drops the second as
      // a duplicate.
      for (std::size_t i = 0; i + 1 < refs.size(); ++i)
        model.lines.push_back({vertices[refs[i]], vertices[refs[i + 1]], material, std::nullopt, 0xFFFF});
      if (face) model.lines.push_back({vertices[refs.back()], vertices[refs[0]], material, std::nullopt, 0xFFFF});
    } else if (kind == "usemtl") {
      // A usemtl without a name clears the material, so the lines after it carry an empty name.
      material = words.size() > 1 ? std::string(words[1]) : std::string();
    } else if (kind == "mtllib") {
      for (std::size_t i = 1; i < words.size(); ++i) model.mtlFiles.emplace_back(words[i]);
    }
  }
  model.vertices = vertices.size();
  return model;
}

Parsed<std::map<std::string, Rgb>> DecodeMtl(std::string_view bytes) {
  std::map<std::string, Rgb> colours;
  std::string current;
  for (const LogicalLine& line : LogicalLines(bytes)) {
    const std::string_view text = std::string_view(line.text).substr(0, line.text.find('#'));
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.empty()) continue;
    // A Kd before the first named material is skipped without being checked. A material without a
    // Kd gets no entry, and a second Kd for the same name replaces the first.
    if (words[0] == "newmtl") {
      current = words.size() > 1 ? std::string(words[1]) : std::string();
    } else if (words[0] == "Kd" && !current.empty()) {
      if (words.size() < 4) return At(line.number, FormatFault::Malformed, "a colour of fewer than three numbers");
      std::uint8_t c[3];
      for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ParseNumber(words[std::size_t(i + 1)]);
        if (!value) return At(line.number, FormatFault::Malformed, "not a number: " + std::string(words[std::size_t(i + 1)]));
        // Values outside 0 to 1 are clamped before the cast, so 1.5 gives 255 and does not wrap;
        // 0.5 gives 127.5, which rounds to 128.
        c[i] = std::uint8_t(std::lround(std::clamp(*value, 0.0, 1.0) * 255.0));
      }
      colours[current] = Rgb{c[0], c[1], c[2]};
    }
  }
  return colours;
}

}  // namespace korvane
