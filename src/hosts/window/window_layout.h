#pragma once
// Where the window puts its picture. Plain arithmetic on sizes, kept apart
// from SDL so that it can be tested.
namespace korvane::platform {

// Every mode is shown in the shape of a 640 x 480 picture: 4:3, as a monitor
// showed 640 x 350, 640 x 200 and 720 x 400 text too (their pixels are not square).
inline constexpr int kPictureWidth = 640, kPictureHeight = 480;

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PictureRect&) const = default;
};

// The rectangle the frame is stretched into, centred in a drawable area of
// the given size in pixels: the largest whole multiple of 640 x 480 that fits,
// so that pixels stay even; in an area smaller than 640 x 480 the largest 4:3
// rectangle that fits.
PictureRect PictureRectFor(int drawableWidth, int drawableHeight);

// The window's scale when none was asked for: the largest whole multiple of
// 640 x 480 that leaves room on the desktop's usable area for the window's
// frame; at least 1.
int DesktopScaleFor(int usableWidth, int usableHeight);

// The window's scale for `--scale asked` (0 when none was asked for): the
// one asked for when the window fits on the desktop's usable area, else the
// largest that fits (DesktopScaleFor).
int WindowScaleFor(int asked, int usableWidth, int usableHeight);

}  // namespace korvane::platform
