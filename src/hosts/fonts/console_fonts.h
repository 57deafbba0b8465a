#pragma once
// The PC's fonts read from the system's console fonts (the PSF files of
// console-data and console-setup-linux) through their Unicode tables.
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/font.h"

namespace korvane::platform {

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
