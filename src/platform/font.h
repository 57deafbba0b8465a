#pragma once
// Code-page-437 glyphs taken at start-up from the system's console fonts
// (the PSF files of console-setup-linux) through their Unicode tables.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace korvane::platform {

// 256 glyphs, 8 pixels wide, `height` rows; bit 7 of a row is the leftmost pixel.
struct Font {
  int height = 0;
  std::array<std::array<uint8_t, 16>, 256> glyphs{};
  const uint8_t* Glyph(uint8_t code) const { return glyphs[code].data(); }
};

// The three cell heights the screens use: 8 (640 x 200), 14 (640 x 350), 16 (text and 640 x 480).
struct FontSet {
  Font cell8, cell14, cell16;
  const Font& ForHeight(int height) const;
};

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a PSF (version 1 or 2, plain or gzip-compressed) with a Unicode table
// and picks the glyph of every code-page-437 character. A character the font
// lacks takes the nearest shape the font has (the menu triangles U+25BA and
// U+25C4 become U+25B6 and U+25C0), or one made from it (the reversed not
// sign from the not sign; half blocks from the cell itself); one with no
// stand-in at all is blank.
Font LoadPsfFont(const std::string& path);

// Loads Uni2-VGA8, Uni2-VGA14 and Uni2-VGA16 from `folder`. A character one
// of them cannot draw is taken from the one of nearest height that can. A
// missing or unreadable file throws FontError with a message that names the package.
FontSet LoadConsoleFonts(const std::string& folder = "/usr/share/consolefonts");

}  // namespace korvane::platform
