#pragma once
// The PC's fonts compiled into the program, for a host that cannot read the
// console fonts at start-up (the browser has neither the files nor zlib).
// The build writes their table with korvane-font-table from the same
// console fonts the desktop reads, so the glyphs are the same.
#include "pc/font.h"

namespace korvane::platform {

FontSet BuiltInFonts();

}  // namespace korvane::platform
