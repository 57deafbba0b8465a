#pragma once
// The visible screen as text: UTF-8, one line per text row, 80 characters
// each, as pc/screen_text.h reads it.
#include <string>

#include "pc/display.h"

namespace korvane::platform {

std::string TextDump(const Display& screen);

}  // namespace korvane::platform
