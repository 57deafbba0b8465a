#pragma once
// The code-page-437 glyphs the screens draw text with. The host hands them
// to the PC, compiled in from the system's console fonts at build time.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace korvane::platform {

// 256 glyphs, 8 pixels wide, `height` rows; bit 7 of a row is the leftmost pixel.
struct Font {
  int height = 0;
  std::array<std::array<uint8_t, 16>, 256> glyphs{};
  // For a font put together from console fonts: the file each glyph was
  // taken from, and the codes no font of this height has, whose glyphs were
  // made from their own 16-row glyphs (origin then names the 16-row font).
  std::array<std::string, 256> origin;
  std::bitset<256> derived;
  const uint8_t* Glyph(uint8_t code) const { return glyphs[code].data(); }
};

// The three cell heights the screens use: 8 (640 x 200), 14 (640 x 350), 16 (text and 640 x 480).
struct FontSet {
  Font cell8, cell14, cell16;
  const Font& ForHeight(int height) const;
};

}  // namespace korvane::platform
