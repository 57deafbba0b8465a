#pragma once
// The drawing file written out by hand, field by field, for the tests of its
// codec and of the screens that open and save it: an encoder of the file's
// fields, a sample drawing, its offsets, and a table of damaged files.
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvane::testing {

struct Encoder {
  std::string bytes;
  Encoder& I(int value) {
    const auto bits = uint16_t(int16_t(value));
    bytes += char(bits & 0xFF);
    bytes += char(bits >> 8);
    return *this;
  }
  Encoder& R(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes += char((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  Encoder& S(const std::string& text) {
    I(int(text.size()));
    bytes += text;
    return *this;
  }
};

inline int16_t Int16At(const std::string& bytes, size_t offset) {
  return int16_t(uint16_t(uint8_t(bytes.at(offset)) | (uint8_t(bytes.at(offset + 1)) << 8)));
}

inline float RealAt(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(bytes.at(offset + i))) << (8 * i);
  return std::bit_cast<float>(bits);
}

inline void Put16(std::string& bytes, size_t offset, int value) {
  const auto bits = uint16_t(int16_t(value));
  bytes.at(offset) = char(bits & 0xFF);
  bytes.at(offset + 1) = char(bits >> 8);
}

inline void PutReal(std::string& bytes, size_t offset, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = char((bits >> (8 * i)) & 0xFF);
}

using LineFields = std::array<int16_t, 7>;  // first point, second point, five attributes
using PointFields = std::array<int16_t, 3>;
using RowFields = std::array<int16_t, 6>;

// A drawing file described field by field, in range everywhere, so that
// loading it changes none of its values.
struct Sample {
  std::string tag = "VER5-0";
  float window[4] = {-2000.5f, -1500.0f, 2500.0f, 1800.25f};
  int background = 3, axesShown = 2, reserved = 0, slot12 = 1, slot13 = 15000, slot14 = 9000, slot42 = 777;
  std::array<int, 15> palette = {1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 9};
  int anchor[3] = {100, -200, 300};
  int position[3] = {-400, 500, -600};
  int lineColour = 4, keyPlane = 2, turn = 45, tip = -20, degreeStep = 5, unitStep = 50, zoom = 5, hasImage = 1,
      moveUnit = 100;
  float scaleFactor = 0.75f;
  int lineStyle = 0x0F0F, slot45 = 1500, keptSetting = 100, groupNumber = 3;
  std::vector<LineFields> lines = {{1, 2, 5, -1, 1, 0, 0}, {3, 4, 6, 0x00FF, 1, 7, 8}, {5, 6, 7, -1, 1, 0, 0}};
  std::vector<PointFields> points = {{-1000, 0, 0}, {1000, 0, 0},  {0, -1000, 0},
                                     {0, 1000, 0},  {0, 0, -1000}, {7000, -7000, 6999}};
  std::vector<RowFields> rows = {{1, 2, 3, 0, 3, 9}, {4, 5, 0, 0, 2, -1}};
  std::array<std::string, 120> names = SampleNames();
  bool body = true;  // false: the file ends after the line count, as a template does

  static std::array<std::string, 120> SampleNames() {
    std::array<std::string, 120> n;
    for (int k = 0; k < 120; ++k) n[size_t(k)] = "N" + std::to_string(k + 1);
    n[7] = "";
    n[33] = "\xB0\xDB box";
    n[119] = "[]";
    return n;
  }

  std::string Encode() const {
    Encoder e;
    e.S(tag);
    for (float w : window) e.R(w);
    e.I(background).I(axesShown).I(reserved).I(slot12).I(slot13).I(slot14).I(slot42);
    for (int p : palette) e.I(p);
    for (int a : anchor) e.I(a);
    for (int p : position) e.I(p);
    e.I(lineColour).I(keyPlane).I(turn).I(tip).I(degreeStep).I(unitStep).I(zoom).I(hasImage).I(moveUnit);
    e.R(scaleFactor);
    e.I(lineStyle).I(2).I(2).I(2).I(2).I(slot45).I(keptSetting).I(groupNumber);
    e.I(int(lines.size()));
    if (!body) return e.bytes;
    for (const auto& l : lines)
      for (int16_t v : l) e.I(v);
    e.I(int(points.size()));
    for (const auto& p : points)
      for (int16_t v : p) e.I(v);
    e.I(int(rows.size()));
    for (const auto& r : rows)
      for (int16_t v : r) e.I(v);
    for (const auto& n : names) e.S(n);
    return e.bytes;
  }
};

// A drawing of `lines` lines, each owning two points, and as many more points
// after them as `points` asks for.
inline std::string DrawingOf(int lines, int points, int rows) {
  Sample sample;
  sample.lines.clear();
  sample.points.clear();
  for (int k = 0; k < lines; ++k)
    sample.lines.push_back({int16_t(2 * k + 1), int16_t(2 * k + 2), int16_t(1 + k % 15), -1, 1, 0, 0});
  for (int k = 0; k < points; ++k) sample.points.push_back({int16_t(k % 7000), int16_t(100 * (k % 2)), 0});
  sample.rows.assign(size_t(rows), RowFields{1, 2, 0, 0, 2, 0});
  return sample.Encode();
}

// Offsets in a drawing file (tag length 6); a template's are 5 greater.
inline constexpr size_t kWindowAt = 8, kBackgroundAt = 24, kAxesAt = 26, kSlot12At = 30, kSlot13At = 32, kSlot14At = 34,
                        kUnitStepAt = 90, kZoomAt = 92, kHasImageAt = 94, kSlot45At = 112, kKeptAt = 114,
                        kGroupAt = 116, kLinesAt = 118, kFirstLineAt = 120;

inline std::string WithTag(int length, const std::string& tag) {
  const std::string bytes = Sample().Encode().substr(8);  // everything after the tag
  return Encoder().I(length).bytes + tag + bytes;
}

// What becomes of a damaged file.
enum class Outcome {
  Refused,        // not a drawing: "Incompatible File. See Manual."
  OutOfRange,     // "Internal error 102."
  EarlyEnd,       // "Internal error 104."
  Opens,          // as the sample, with the values the program takes instead of the file's
  DefaultWindow,  // as the sample, but in the default window, said on row 1
  Template,       // a template: the sample's header, no lines and hasImage 0, whatever the file holds
};

struct BadFile {
  const char* name;
  std::string bytes;
  Outcome outcome;
};

inline std::vector<BadFile> BadFiles() {
  const Sample good;
  const std::string g = good.Encode();
  auto patched = [&](size_t offset, int value) {
    std::string b = g;
    Put16(b, offset, value);
    return b;
  };
  auto realPatched = [&](size_t offset, float value) {
    std::string b = g;
    PutReal(b, offset, value);
    return b;
  };
  const size_t pointCountAt = kFirstLineAt + 3 * 14;
  const size_t rowCountAt = pointCountAt + 2 + 6 * 6;
  const size_t namesAt = rowCountAt + 2 + 2 * 12;
  Sample lastName = good;
  lastName.names[119] = "LAST";
  std::string pastEnd = lastName.Encode();
  Put16(pastEnd, pastEnd.size() - 6, 5);  // one byte more than the file holds
  Sample tooManyLines = good;
  tooManyLines.tag = "TEMPLATE-V5";
  tooManyLines.body = false;
  std::string templateLines = tooManyLines.Encode();
  Put16(templateLines, kLinesAt + 5, 3101);
  // A template that claims lines: a count of 2 and hasImage 1, with the lines after it.
  Sample phantom = good;
  phantom.tag = "TEMPLATE-V5";
  phantom.lines.resize(2);
  std::string zeroWindow = g;
  for (size_t k = 0; k < 4; ++k) PutReal(zeroWindow, kWindowAt + 4 * k, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  return {
      {"tag length 5", WithTag(5, "VER5-"), Outcome::Refused},
      {"tag length 12", WithTag(12, "TEMPLATE-V5X"), Outcome::Refused},
      {"tag length -1", WithTag(-1, ""), Outcome::Refused},
      {"tag length 0", WithTag(0, ""), Outcome::Refused},
      {"tag BADTAG", WithTag(6, "BADTAG"), Outcome::Refused},
      {"tag in lower case", WithTag(6, "ver5-0"), Outcome::Refused},
      {"tag TEMPLATE-V6", WithTag(11, "TEMPLATE-V6"), Outcome::Refused},
      {"a text file", "This is a text file, not a drawing.\r\n", Outcome::Refused},
      {"L 3101", patched(kLinesAt, 3101), Outcome::OutOfRange},
      {"L -1", patched(kLinesAt, -1), Outcome::OutOfRange},
      {"L -32768", patched(kLinesAt, -32768), Outcome::OutOfRange},
      {"template L 3101", templateLines, Outcome::Template},
      {"template with phantom lines", phantom.Encode(), Outcome::Template},
      {"a whole drawing under the template tag", WithTag(11, "TEMPLATE-V5"), Outcome::Template},
      {"template cut before its line count", templateLines.substr(0, kLinesAt + 5 + 1), Outcome::EarlyEnd},
      {"P 6201", patched(pointCountAt, 6201), Outcome::OutOfRange},
      {"P -1", patched(pointCountAt, -1), Outcome::OutOfRange},
      {"A 1101", patched(rowCountAt, 1101), Outcome::OutOfRange},
      {"A -1", patched(rowCountAt, -1), Outcome::OutOfRange},
      {"line end 0", patched(kFirstLineAt, 0), Outcome::OutOfRange},
      {"line end P + 1", patched(kFirstLineAt + 14 + 2, 7), Outcome::OutOfRange},
      {"line end -5", patched(kFirstLineAt + 28, -5), Outcome::OutOfRange},
      {"P below a line end", patched(pointCountAt, 5), Outcome::OutOfRange},
      {"name length -1", patched(namesAt, -1), Outcome::OutOfRange},
      {"name length past the end", pastEnd, Outcome::EarlyEnd},
      {"name length 32767", patched(namesAt, 32767), Outcome::EarlyEnd},
      {"cut inside the first name", g.substr(0, namesAt + 3), Outcome::EarlyEnd},
      {"cut inside the last name", g.substr(0, g.size() - 1), Outcome::EarlyEnd},
      {"empty file", "", Outcome::EarlyEnd},
      {"cut inside the tag", g.substr(0, 5), Outcome::EarlyEnd},
      {"cut after the tag", g.substr(0, 8), Outcome::EarlyEnd},
      {"cut after the header", g.substr(0, kLinesAt), Outcome::EarlyEnd},
      {"cut in the points", g.substr(0, pointCountAt + 10), Outcome::EarlyEnd},
      {"cut before the names", g.substr(0, namesAt), Outcome::EarlyEnd},
      {"hasImage 2", patched(kHasImageAt, 2), Outcome::Opens},
      {"hasImage -1", patched(kHasImageAt, -1), Outcome::Opens},
      {"hasImage 32767", patched(kHasImageAt, 32767), Outcome::Opens},
      {"window x1 == x2", realPatched(kWindowAt + 8, good.window[0]), Outcome::DefaultWindow},
      {"window y1 == y2", realPatched(kWindowAt + 12, good.window[1]), Outcome::DefaultWindow},
      {"NaN corner", realPatched(kWindowAt + 4, nan), Outcome::DefaultWindow},
      {"infinite corner", realPatched(kWindowAt, -inf), Outcome::DefaultWindow},
      {"every corner 0", zeroWindow, Outcome::DefaultWindow},
      {"template with hasImage 1 and L 0", phantom.Encode().substr(0, kLinesAt + 5) + Encoder().I(0).bytes,
       Outcome::Template},
  };
}

}  // namespace korvane::testing
