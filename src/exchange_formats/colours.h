#pragma once
// The colours of a drawing's attributes as other programs take them: 8-bit
// red, green and blue, and the nearest attribute to a colour from outside.
#include <array>
#include <cstdint>

#include "program_state/view_state.h"

namespace korvane {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline Rgb RgbOf(std::uint32_t rgb) { return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)}; }

using AttributeColours = std::array<Rgb, 16>;

// Attribute 0 black and attributes 1..15 through the palette map, in the VGA
// colours of the drawing screen: the truest colours the drawing has.
AttributeColours VgaAttributeColours(const std::array<std::int16_t, 15>& paletteMap);

// The attribute 1..15 whose colour is nearest (attribute 0 is the screen's
// base colour and never a line's choice from outside).
int NearestAttribute(const Rgb& colour, const AttributeColours& colours);

// The 256 colours of the DXF colour index: 1 to 7 red, yellow, green, cyan,
// blue, magenta, white; 8 and 9 greys; 10 to 249 round a hue wheel; 250 to
// 255 greys. 0 (by block) has no colour of its own.
const std::array<std::uint32_t, 256>& DxfColourTable();
// The colour index 1..255 nearest to a colour.
int NearestDxfColour(const Rgb& colour);

}  // namespace korvane
