#pragma once
// The visible page of the PC's screen as a picture in the mode's own colours.
#include "hosts/dumps/png_file.h"
#include "pc/display.h"

namespace korvane::platform {

// Its palette holds the colours of the mode's attributes, two on the
// black-and-white screen and sixteen elsewhere, as the screen shows them now.
IndexedPicture ScreenPicture(const Display& screen);

}  // namespace korvane::platform
