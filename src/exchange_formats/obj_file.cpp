/*
 * Turns a drawing's lines into OBJ text with its material library, and reads both back. Writing
 * goes over the lines twice: first to number the distinct points and put them out, then to write
 * each line by those numbers and note which attributes occur, which decides what the library
 * holds. Both readers run on ForEachLogicalLine, handing it a callback that splits a statement
 * into words and returns false to stop, with the reason left in a local error. DecodeObj gives
 * lines that carry a material's name and no colour; DecodeMtl gives the colours under those same
 * names, and nothing here joins the two.
 */
#include "exchange_formats/obj_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "exchange_formats/text_fields.h"

namespace korvane {
namespace {

std::string KdOf(const Rgb& c) {
  char text[64];
  // Six decimals are enough for DecodeMtl to find the same byte again: 128 is written 0.501961,
  // which times 255 is 128.00006 and rounds to 128.
  std::snprintf(text, sizeof text, "Kd %.6f %.6f %.6f\n", c.r / 255.0, c.g / 255.0, c.b / 255.0);
  return text;
}

// A point as one map key, 16 bits to a coordinate. The casts to 16 bits unsigned come before the
// widening, since a negative x, y or z would otherwise spread its sign bits over the other fields:
// -1 goes in as 0xFFFF.
std::uint64_t KeyOf(const Point3& p) {
  return std::uint64_t(std::uint16_t(p.x)) << 32 | std::uint64_t(std::uint16_t(p.y)) << 16 | std::uint16_t(p.z);
}

// Calls `take(text, number)` with each logical line of the file: a line
// ending in "\" goes on in the next, and each keeps the number of the line
// it began on. Only a continued line is copied.
template <typename Take>
void ForEachLogicalLine(std::string_view bytes, Take&& take) {
  std::string pending;
  std::size_t number = 0, startedAt = 0, at = 0;
  while (at < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string_view line = bytes.substr(at, end - at);
    // Without a last line break `end` is the size, so `at` passes it and the loop ends; a break at
    // the very end adds no empty line.
    at = end + 1;
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // Tested after the trailing blanks and "\r" are gone, so a "\" before a CR LF line end still
    // continues the line.
    const bool continued = !line.empty() && line.back() == '\\';
    if (continued) line.remove_suffix(1);
    if (continued || !pending.empty()) {
      if (pending.empty()) startedAt = number;
      // The blank keeps words on either side of the join apart, and makes `pending` non-empty even
      // for a line holding only "\", which is how the next round knows that it continues one.
      pending.append(line).push_back(' ');
      if (continued) continue;
      if (!take(std::string_view(pending), startedAt)) return;
      pending.clear();
    } else if (!take(line, number)) {
      return;
    }
  }
  // The file ended on a continued line: what was gathered is still a statement.
  if (!pending.empty()) take(std::string_view(pending), startedAt);
}

// A title or name as one line of a comment: its line breaks and other
// control characters blanks, so that nothing after them is read as a statement.
std::string CommentText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

FormatError At(std::size_t line, FormatFault fault, const std::string& what) {
  return {fault, "line " + std::to_string(line) + ": " + what};
}

}  // namespace

ObjFiles EncodeObj(const std::vector<DrawnLine>& lines, const AttributeColours& colours, const std::string& mtlName,
                   const std::string& title) {
  ObjFiles files;
  std::string& obj = files.obj;
  obj += "# " + CommentText(title) + ": " + std::to_string(lines.size()) + " lines\n";
  // The name goes in unaltered, so it must already be a single word, as MaterialLibraryName makes
  // it.
  if (!mtlName.empty()) obj += "mtllib " + mtlName + "\n";
  std::unordered_map<std::uint64_t, std::size_t> index;
  std::vector<std::array<std::size_t, 2>> ends;
  ends.reserve(lines.size());
  auto vertex = [&](const Point3& p) {
    // The number is worked out before the insertion, so the first point gets 1, as OBJ counts. A
    // point met again keeps its number and writes no second "v".
    const auto [where, added] = index.try_emplace(KeyOf(p), index.size() + 1);
    if (added) obj += "v " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
    return where->second;
  };
  for (const DrawnLine& line : lines) ends.push_back({vertex(line.a), vertex(line.b)});

  std::array<bool, 16> used{};
  // No attribute is -1, so the first line always gets its "usemtl".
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
  files.mtl = "# " + CommentText(title) + ": the colours of its attributes\n";
  for (int a = 0; a < 16; ++a) {
    if (!used[std::size_t(a)]) continue;
    files.mtl += "newmtl " + AttributeName(a) + "\n" + KdOf(colours[std::size_t(a)]);
  }
  return files;
}

// "#" and "\" go too, as they would start a comment or continue the line: "my part#2" becomes
// "my_part_2.mtl".
std::string MaterialLibraryName(const std::string& stem) {
  std::string name = stem;
  for (char& c : name)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '#' || c == '\\') c = '_';
  return name + ".mtl";
}

namespace {

Parsed<ObjModel> ReadObj(std::string_view bytes) {
  if (const std::optional<std::size_t> at = FirstNonText(bytes))
    return FormatError{FormatFault::NotThisFormat,
                       "not an OBJ file: byte " + std::to_string(*at + 1) + " is not text in UTF-8 or ASCII"};
  ObjModel model;
  std::vector<ModelPoint> vertices;
  // Each material's name once, every line of it sharing the one copy.
  std::unordered_map<std::string_view, SharedName> names;
  SharedName material;
  // The words are views into the current line, or into a buffer used again for continued lines, so
  // whatever outlasts one call of the callback has to be copied.
  std::vector<std::string_view> words;
  std::vector<std::size_t> refs;
  std::optional<FormatError> error;
  ForEachLogicalLine(bytes, [&](std::string_view line, std::size_t number) {
    SplitWords(line.substr(0, line.find('#')), words);
    if (words.empty()) return true;
    const std::string_view kind = words[0];
    if (kind == "v") {
      // x y z, then w or the colour some writers add; a point is its first three.
      if (words.size() < 4 || words.size() > 8) {
        error = At(number, FormatFault::Malformed, "a vertex of " + std::to_string(words.size() - 1) + " numbers");
        return false;
      }
      double xyz[3];
      // Numbers past the third must be readable too, though their values are dropped.
      for (std::size_t i = 1; i < words.size(); ++i) {
        double value = 0;
        if (!ParseNumber(words[i], value)) {
          error = At(number, FormatFault::Malformed, "not a number: " + std::string(words[i]));
          return false;
        }
        if (i <= 3) xyz[i - 1] = value;
      }
      if (vertices.size() >= std::size_t(kModelPointsMost)) {
        error = At(number, FormatFault::TooLarge, "more points than a drawing holds");
        return false;
      }
      vertices.push_back({xyz[0], xyz[1], xyz[2]});
    } else if (kind == "l" || kind == "f") {
      refs.clear();
      for (std::size_t i = 1; i < words.size(); ++i) {
        // Only what stands before the first "/" counts: "3/1/2" and "3//2" both give 3.
        const std::string_view first = words[i].substr(0, words[i].find('/'));
        const std::optional<int> n = ParseWhole(first);
        if (!n) {
          error = At(number, FormatFault::Malformed, "not a vertex number: " + std::string(words[i]));
          return false;
        }
        const long long count = (long long)vertices.size();
        // With 5 vertices so far, -1 is vertex 5 and -5 is vertex 1; -6 gives 0 and is refused, as
        // a plain 0 is. The sum is in long long, so the lowest int cannot overflow it.
        const long long at = *n < 0 ? count + *n + 1 : *n;
        if (at < 1 || at > count) {
          error =
              At(number, FormatFault::IndexOutOfRange, "vertex " + std::to_string(*n) + " of " + std::to_string(count));
          return false;
        }
        refs.push_back(std::size_t(at - 1));
      }
      const bool face = kind == "f";
      if (refs.size() < (face ? 3u : 2u)) {
        error = At(number, FormatFault::Malformed,
                   std::string(face ? "a face" : "a line") + " of " + std::to_string(refs.size()) + " points");
        return false;
      }
      // Checked before anything is added, so the list never passes the limit. A face of n points
      // adds n lines, an "l" one fewer.
      if (model.lines.size() + refs.size() > std::size_t(kModelLinesMost)) {
        error = At(number, FormatFault::TooLarge, kTooManyModelLines);
        return false;
      }
      for (std::size_t i = 0; i + 1 < refs.size(); ++i)
        model.lines.push_back({vertices[refs[i]], vertices[refs[i + 1]], material, std::nullopt, 0xFFFF});
      // The edge that closes the face: "f 1 2 3" gives 1-2, 2-3 and then 3-1.
      if (face) model.lines.push_back({vertices[refs.back()], vertices[refs[0]], material, std::nullopt, 0xFFFF});
    } else if (kind == "usemtl") {
      const std::string_view name = words.size() > 1 ? words[1] : std::string_view();
      auto found = names.find(name);
      if (found == names.end()) {
        SharedName shared{std::string(name)};
        // The key views the shared copy's own text, not the line's, which may be gone by the next
        // statement; the map's value keeps that text alive.
        found = names.emplace(std::string_view(shared.Text()), shared).first;
      }
      material = found->second;
    } else if (kind == "mtllib") {
      // The limit is on the whole file, however the names are spread over "mtllib" statements.
      for (std::size_t i = 1; i < words.size() && model.mtlFiles.size() < kMostMaterialLibraries; ++i)
        model.mtlFiles.emplace_back(words[i]);
    }
    return true;
  });
  if (error) return *error;
  model.vertices = vertices.size();
  return model;
}

}  // namespace

Parsed<ObjModel> DecodeObj(std::string_view bytes) {
  try {
    return ReadObj(bytes);
  } catch (const std::bad_alloc&) {
    // The limits in ReadObj bound the points and lines, not the memory at hand, so running out is
    // reported as a file too large rather than thrown at the caller.
    return FormatError{FormatFault::TooLarge, "more than the memory holds"};
  }
}

Parsed<std::map<std::string, Rgb>> DecodeMtl(std::string_view bytes) {
  std::map<std::string, Rgb> colours;
  std::string current;
  std::vector<std::string_view> words;
  std::optional<FormatError> error;
  ForEachLogicalLine(bytes, [&](std::string_view line, std::size_t number) {
    SplitWords(line.substr(0, line.find('#')), words);
    if (words.empty()) return true;
    if (words[0] == "newmtl") {
      // A "newmtl" without a name clears the current one, so a "Kd" after it is passed over
      // instead of recolouring the material before.
      current = words.size() > 1 ? std::string(words[1]) : std::string();
    } else if (words[0] == "Kd" && !current.empty()) {
      if (words.size() < 4) {
        error = At(number, FormatFault::Malformed, "a colour of fewer than three numbers");
        return false;
      }
      std::uint8_t c[3];
      for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ParseNumber(words[std::size_t(i + 1)]);
        if (!value) {
          error = At(number, FormatFault::Malformed, "not a number: " + std::string(words[std::size_t(i + 1)]));
          return false;
        }
        // Clamped before the cast, so 1.5 gives 255 and -0.2 gives 0; 0.5 is 127.5 and rounds to
        // 128. ParseNumber has already refused infinities and NaN.
        c[i] = std::uint8_t(std::lround(std::clamp(*value, 0.0, 1.0) * 255.0));
      }
      // A later "Kd" for the same name replaces the earlier one, and a material without any has no
      // entry.
      colours[current] = Rgb{c[0], c[1], c[2]};
    }
    return true;
  });
  if (error) return *error;
  return colours;
}

}  // namespace korvane
