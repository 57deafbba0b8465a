#pragma once
// The characters of the visible screen, read back as a program reading the
// screen would see them: in text mode from the cells; on a graphics screen
// recovered from the pixels by matching each cell against the font. A cell
// of colour 0 alone is a space, a cell of one other colour alone is U+2588,
// a cell that matches no glyph is U+FFFD.
#include <vector>

#include "pc/display.h"

namespace korvane::platform {

// The visible screen's characters row by row: textRows rows of 80 each.
std::vector<char32_t> ReadScreenText(const Display& screen);

}  // namespace korvane::platform
