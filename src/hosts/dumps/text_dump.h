#pragma once
// The visible screen as text: UTF-8, one line per text row, 80 characters
// each. In text mode read from the cells; on a graphics screen recovered from
// the pixels by matching each cell against the font: a cell of colour 0 alone
// is a space, a cell of one other colour alone is U+2588, a cell that matches
// no glyph is U+FFFD.
#include <string>

#include "pc/display.h"

namespace korvane::platform {

std::string TextDump(const Display& screen);

}  // namespace korvane::platform
