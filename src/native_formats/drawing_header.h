#pragma once
// The header of a drawing or template file: the view and drawing settings
// between the tag and the line count, and the one list of its fields in file
// order that reading, writing and the template all go through.
#include <array>
#include <cstddef>
#include <cstdint>

#include "program_state/graphics_cursor.h"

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

// The names of the fields that come as a row of the same kind.
inline constexpr const char* kPaletteMapNames[15] = {"paletteMap1",  "paletteMap2",  "paletteMap3",  "paletteMap4",
                                                     "paletteMap5",  "paletteMap6",  "paletteMap7",  "paletteMap8",
                                                     "paletteMap9",  "paletteMap10", "paletteMap11", "paletteMap12",
                                                     "paletteMap13", "paletteMap14", "paletteMap15"};
inline constexpr const char* kReservedFourNames[4] = {"reserved104", "reserved106", "reserved108", "reserved110"};

// Calls `field` with the name and each field of the header (an std::int16_t
// or a float, const when the header is) in file order.
template <typename Header, typename Field>
constexpr void ForEachNamedHeaderField(Header& h, Field&& field) {
  field("windowX1", h.windowX1);
  field("windowY1", h.windowY1);
  field("windowX2", h.windowX2);
  field("windowY2", h.windowY2);
  field("backgroundColour", h.backgroundColour);
  field("axesShown", h.axesShown);
  field("reserved", h.reserved);
  field("slot12", h.slot12);
  field("slot13", h.slot13);
  field("slot14", h.slot14);
  field("slot42", h.slot42);
  for (std::size_t k = 0; k < h.paletteMap.size(); ++k) field(kPaletteMapNames[k], h.paletteMap[k]);
  field("anchorX", h.anchor.x);
  field("anchorY", h.anchor.y);
  field("anchorZ", h.anchor.z);
  field("positionX", h.position.x);
  field("positionY", h.position.y);
  field("positionZ", h.position.z);
  field("lineColour", h.lineColour);
  field("keyPlane", h.keyPlane);
  field("turnAngle", h.turnAngle);
  field("tipAngle", h.tipAngle);
  field("degreeStep", h.degreeStep);
  field("unitStep", h.unitStep);
  field("zoomLevel", h.zoomLevel);
  field("hasImage", h.hasImage);
  field("moveUnit", h.moveUnit);
  field("scaleFactor", h.scaleFactor);
  field("lineStyle", h.lineStyle);
  for (std::size_t k = 0; k < h.reservedFour.size(); ++k) field(kReservedFourNames[k], h.reservedFour[k]);
  field("slot45", h.slot45);
  field("keptSetting", h.keptSetting);
  field("groupNumber", h.groupNumber);
}

// Calls `field` with each field of the header in file order.
template <typename Header, typename Field>
constexpr void ForEachHeaderField(Header& h, Field&& field) {
  ForEachNamedHeaderField(h, [&field](const char*, auto& value) { field(value); });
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
