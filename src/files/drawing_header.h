#pragma once
// The header of a drawing or template file: the view and drawing settings
// between the tag and the line count, and the one list of its fields in file
// order that reading, writing and the template all go through.
#include <array>
#include <cstddef>
#include <cstdint>

#include "workspace/graphics_cursor.h"

namespace korvane {

struct DrawingHeader {
  float windowX1 = 0, windowY1 = 0, windowX2 = 0, windowY2 = 0;
  std::int16_t backgroundColour = 0;
  std::int16_t axesShown = 0;
  std::int16_t reserved = 0;  // 0 in a drawing file, 1 in a template; ignored when read
  std::int16_t slot12 = 0, slot13 = 0, slot14 = 0, slot42 = 0;
  std::array<std::int16_t, 15> paletteMap{};  // entries 1..15
  Point3 anchor;
  Point3 position;
  std::int16_t lineColour = 0;
  std::int16_t keyPlane = 0;
  std::int16_t turnAngle = 0;
  std::int16_t tipAngle = 0;
  std::int16_t degreeStep = 0;
  std::int16_t unitStep = 0;
  std::int16_t zoomLevel = 0;
  std::int16_t hasImage = 0;
  std::int16_t moveUnit = 0;
  float scaleFactor = 0;
  std::int16_t lineStyle = 0;
  std::array<std::int16_t, 4> reservedFour{};  // each written as 2; ignored when read
  std::int16_t slot45 = 0;
  std::int16_t keptSetting = 0;
  std::int16_t groupNumber = 0;

  friend bool operator==(const DrawingHeader&, const DrawingHeader&) = default;
};

// Calls `field` with each field of the header (an std::int16_t or a float,
// const when the header is) in file order.
template <typename Header, typename Field>
constexpr void ForEachHeaderField(Header& h, Field&& field) {
  field(h.windowX1);
  field(h.windowY1);
  field(h.windowX2);
  field(h.windowY2);
  field(h.backgroundColour);
  field(h.axesShown);
  field(h.reserved);
  field(h.slot12);
  field(h.slot13);
  field(h.slot14);
  field(h.slot42);
  for (auto& entry : h.paletteMap) field(entry);
  field(h.anchor.x);
  field(h.anchor.y);
  field(h.anchor.z);
  field(h.position.x);
  field(h.position.y);
  field(h.position.z);
  field(h.lineColour);
  field(h.keyPlane);
  field(h.turnAngle);
  field(h.tipAngle);
  field(h.degreeStep);
  field(h.unitStep);
  field(h.zoomLevel);
  field(h.hasImage);
  field(h.moveUnit);
  field(h.scaleFactor);
  field(h.lineStyle);
  for (auto& word : h.reservedFour) field(word);
  field(h.slot45);
  field(h.keptSetting);
  field(h.groupNumber);
}

// The header's size in the file.
constexpr std::size_t HeaderBytes() {
  const DrawingHeader h;
  std::size_t bytes = 0;
  ForEachHeaderField(h, [&bytes](const auto& field) { bytes += sizeof field; });
  return bytes;
}

// The window of a new drawing, and of a file whose own window cannot be drawn.
inline constexpr float kDefaultWindow[4] = {-3000.0f, -3000.0f, 3000.0f, 3000.0f};

}  // namespace korvane
