#pragma once
// Code-page-437 glyphs taken at start-up from the system's console fonts
// (the PSF files of console-data and console-setup-linux) through their
// Unicode tables.
#include <array>
#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a PSF (version 1 or 2, plain or gzip-compressed) with a Unicode
// table and gives every code-page-437 character the glyph the table lists
// for the character's own code point. A character the table does not list,
// or lists against an empty glyph (a space aside), is left blank.
Font LoadPsfFont(const std::string& path);

// A console font file and the Debian package that installs it.
struct FontFile {
  const char* name;
  const char* package;
};

// The files each cell height takes its glyphs from, first choice first.
const std::vector<FontFile>& FontFilesFor(int height);

// Puts the three fonts together from the files of FontFilesFor in `folder`.
// Each character comes from the first file whose table lists it against a
// glyph of its own: a glyph the table also gives another code-page-437
// character is that other one's (the Uni2 fonts give the double-line box
// characters the single-line glyphs, and ▲ ▼ the arrows). A character no
// file of a height has is made from its 16-row glyph. A missing or unreadable
// file, or a character the 16-row font lacks, throws FontError; the message
// of a missing file names its package.
FontSet LoadConsoleFonts(const std::string& folder = "/usr/share/consolefonts");

}  // namespace korvane::platform
