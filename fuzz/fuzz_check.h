#pragma once
// What the fuzz targets share: a failed property aborts with its reason, so
// that libFuzzer keeps the input as a crash; and the bits of a header, so
// that headers holding NaN compare as the bytes they came from.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "native_formats/drawing_file.h"

namespace korvane::fuzz {

inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::string HeaderBits(const DrawingHeader& header) {
  std::string bits;
  ForEachHeaderField(header, [&bits](const auto& field) {
    char raw[sizeof field];
    std::memcpy(raw, &field, sizeof field);
    bits.append(raw, sizeof field);
  });
  return bits;
}

// The same record, field by field, NaN equal to itself.
inline bool SameRecord(const DrawingRecord& a, const DrawingRecord& b) {
  return a.tag == b.tag && HeaderBits(a.header) == HeaderBits(b.header) && a.lineCount == b.lineCount &&
         a.body == b.body && a.windowReset == b.windowReset;
}

// A record the screens can take as it is: a window that can be drawn, a
// hasImage of 0 or 1, and for a drawing every count within its table and
// every line end among the points; a template holds no lines.
inline void RequireUsable(const DrawingRecord& r, DrawingExtent extent) {
  const DrawingHeader& h = r.header;
  Require(r.tag == kDrawingTag || r.tag == kTemplateTag, "the tag is one of the two");
  Require(std::isfinite(h.windowX1) && std::isfinite(h.windowY1) && std::isfinite(h.windowX2) &&
              std::isfinite(h.windowY2) && h.windowX1 != h.windowX2 && h.windowY1 != h.windowY2,
          "the window can be drawn");
  Require(h.hasImage == 0 || h.hasImage == 1, "hasImage is 0 or 1");
  if (r.tag == kTemplateTag || extent == DrawingExtent::Header) {
    Require(!r.body && r.lineCount == 0, "no lines without a body");
    if (r.tag == kTemplateTag) Require(h.hasImage == 0, "a template has no image");
    return;
  }
  Require(r.body.has_value(), "a whole drawing has its body");
  const DrawingBody& body = *r.body;
  Require(r.lineCount >= 0 && std::size_t(r.lineCount) == body.lines.size(), "L is the number of lines");
  Require(body.lines.size() <= std::size_t(kLineCapacity) && body.points.size() <= std::size_t(kPointCapacity) &&
              body.auxRows.size() <= std::size_t(kAuxRowCapacity),
          "the counts fit the tables");
  for (const LineRecord& line : body.lines) {
    for (const std::int16_t end : line.ends)
      Require(end >= 1 && std::size_t(end) <= body.points.size(), "every line ends at a point read");
  }
}

}  // namespace korvane::fuzz
