#pragma once
// The checks that opening a drawing makes of its header's values: the ones
// held within a range (a value outside becomes a fixed one) and the ones
// replaced when they hold one value. Opening a drawing applies them; the
// inspector names each one a file would meet.
#include <cstdint>
#include <optional>
#include <vector>

#include "native_formats/drawing_header.h"
#include "program_state/state_table.h"

namespace korvane {

struct HeaderRange {
  const char* name;
  std::int16_t DrawingHeader::*field;
  std::int16_t low, high, otherwise;
  std::int16_t Held(std::int16_t value) const { return value >= low && value <= high ? value : otherwise; }
};

// In the order opening a drawing checks them.
inline constexpr HeaderRange kHeaderRanges[] = {
    {"axesShown", &DrawingHeader::axesShown, Stored(AxesShown::Off), Stored(AxesShown::On), Stored(AxesShown::Off)},
    {"slot13", &DrawingHeader::slot13, 100, 20000, 12000},
    {"slot14", &DrawingHeader::slot14, 100, 20000, 7000},
    {"zoomLevel", &DrawingHeader::zoomLevel, 1, 8, 8},
    {"slot12", &DrawingHeader::slot12, 0, 1, 0},
    {"slot45", &DrawingHeader::slot45, 0, 2000, 1000},
    {"keptSetting", &DrawingHeader::keptSetting, -25, 250, 50},
};

struct HeaderReplacement {
  const char* name;
  std::int16_t DrawingHeader::*field;
  std::int16_t from, to;
};

inline constexpr HeaderReplacement kHeaderReplacements[] = {
    {"unitStep", &DrawingHeader::unitStep, 15, 12},
    {"groupNumber", &DrawingHeader::groupNumber, 0, 1},
};

constexpr const HeaderRange& RangeOf(std::int16_t DrawingHeader::*field) {
  for (const HeaderRange& range : kHeaderRanges)
    if (range.field == field) return range;
  throw "a field without a range";  // never reached for the fields above; not a constant expression otherwise
}
constexpr const HeaderReplacement& ReplacementOf(std::int16_t DrawingHeader::*field) {
  for (const HeaderReplacement& replacement : kHeaderReplacements)
    if (replacement.field == field) return replacement;
  throw "a field without a replacement";
}

// A value that opening the drawing changes: the field, as stored and as taken.
struct HeaderMend {
  const char* name;
  std::int16_t stored, taken;
};

// What the checks change in a header, in their order.
std::vector<HeaderMend> HeaderMends(const DrawingHeader& header);

}  // namespace korvane
