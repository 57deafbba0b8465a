/*
 * Copies the screen's current frame, and as many palette entries as its mode has colours, into a
 * picture that holds its own pixels and palette.
 */
#include "hosts/dumps/screen_picture.h"

#include <algorithm>

namespace korvane::platform {

IndexedPicture ScreenPicture(const Display& screen) {
  IndexedPicture picture;
  std::vector<uint8_t> scratch;
  const uint8_t* pixels = screen.Frame(scratch, picture.width, picture.height);
  picture.pixels.assign(pixels, pixels + size_t(picture.width) * picture.height);
  for (int a = 0; a < screen.Info().colours; ++a) picture.palette.push_back(screen.PaletteRgb(a));
  return picture;
}

}  // namespace korvane::platform
