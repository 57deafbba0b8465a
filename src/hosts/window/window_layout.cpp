/*
 * Fits the 4:3 picture into an area and picks window scales, by integer division that rounds down.
 */
#include "hosts/window/window_layout.h"

#include <algorithm>

namespace korvane::platform {

PictureRect PictureRectFor(int drawableWidth, int drawableHeight) {
  const int outWidth = std::max(drawableWidth, 0), outHeight = std::max(drawableHeight, 0);
  int w, h;
  // For 1920 x 1080, k = min(3, 2) = 2: 1280 x 960 at (320, 60). A k of 0 means one side is too
  // short.
  const int k = std::min(outWidth / kPictureWidth, outHeight / kPictureHeight);
  if (k >= 1) {
    w = kPictureWidth * k;
    h = kPictureHeight * k;
  } else if (outWidth * 3 <= outHeight * 4) {
    w = outWidth;
    h = outWidth * 3 / 4;
  } else {
    h = outHeight;
    w = outHeight * 4 / 3;
  }
  return PictureRect{(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

int DesktopScaleFor(int usableWidth, int usableHeight) {
  constexpr int kFrameWidth = 32, kFrameHeight = 64;  // title bar and borders, roughly
  const int k = std::min((usableWidth - kFrameWidth) / kPictureWidth, (usableHeight - kFrameHeight) / kPictureHeight);
  // A desktop smaller than frame and picture gives 0 or less, hence the floor.
  return std::max(k, 1);
}

int WindowScaleFor(int asked, int usableWidth, int usableHeight) {
  const int fits = DesktopScaleFor(usableWidth, usableHeight);
  return asked > 0 ? std::min(asked, fits) : fits;
}

}  // namespace korvane::platform
