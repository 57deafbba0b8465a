#pragma once
// The PC's fonts compiled into the program, for every host: the program reads
// no font file at run time, so the console fonts are needed only to build it.
// The build writes their table with korvane-font-table (src/tools) from the
// console fonts, read by console_fonts.h here, so the glyphs are those fonts'.
#include "pc/font.h"

namespace korvane::platform {

FontSet BuiltInFonts();

}  // namespace korvane::platform
