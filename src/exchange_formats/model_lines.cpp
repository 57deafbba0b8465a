#include "exchange_formats/model_lines.h"

namespace korvane {

std::vector<DrawnLine> DrawnLinesOf(const DrawingRecord& record) {
  std::vector<DrawnLine> lines;
  if (!record.body) return lines;
  const DrawingBody& body = *record.body;
  lines.reserve(body.lines.size());
  // The decoder has held every line end within the points read.
  for (const LineRecord& line : body.lines)
    lines.push_back({body.points[std::size_t(line.ends[0] - 1)], body.points[std::size_t(line.ends[1] - 1)],
                     line.attrs[0], std::uint16_t(line.attrs[1])});
  return lines;
}

const std::string& SharedName::Text() const {
  static const std::string kNone;
  return text_ ? *text_ : kNone;
}

std::string AttributeName(int attribute) { return "colour-" + std::to_string(attribute); }

std::optional<int> AttributeOfName(const std::string& name) {
  static constexpr std::string_view kPrefix = "colour-";
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 2) return std::nullopt;
  // ASCII letters and digits, as the C locale has them, without a call into
  // the library for each: every line of a model asks.
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != kPrefix[i]) return std::nullopt;
  }
  int attribute = 0;
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    attribute = attribute * 10 + (name[i] - '0');
  }
  if (attribute > 15) return std::nullopt;
  return attribute;
}

}  // namespace korvane
