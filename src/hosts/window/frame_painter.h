#pragma once
// Puts the PC's indexed frame into the window's own 32-bit pixels, stretched
// to the 4:3 picture of window_layout.h without smoothing, and only where it
// changed since the last frame: a cursor step repaints the few rows it
// touched, not the window. Kept apart from SDL, so that it can be tested.
#include <array>
#include <cstdint>
#include <vector>

#include "hosts/window/window_layout.h"

namespace korvane::platform {

// The frame to show: palette attributes row by row, and the colour of each
// attribute as the window's pixel format writes it.
struct IndexedFrame {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  std::array<uint32_t, 16> colours{};
};

// The window's pixels: `pitch` bytes from one row to the next.
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
};

// A rectangle of the window's pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class FramePainter {
 public:
  // Paints into `target` what differs from the frame painted last and
  // returns the rectangles it changed. A target of another size than the last
  // one, or any target after Forget, is taken as holding nothing: its margins
  // around the picture are cleared to black and the whole of it is returned.
  const std::vector<PixelRect>& Paint(const IndexedFrame& frame, const WindowPixels& target);
  // The window's pixels were lost: the next Paint paints all of them.
  void Forget() { known_ = false; }

 private:
  void Lay(const IndexedFrame& frame, const WindowPixels& target);
  void PaintBand(const IndexedFrame& frame, const WindowPixels& target, int top, int bottom, int left, int right);

  bool known_ = false;  // the target holds the frame of shown_
  int targetWidth_ = 0, targetHeight_ = 0, frameWidth_ = 0, frameHeight_ = 0;
  PictureRect picture_;
  std::vector<uint8_t> shown_;
  std::array<uint32_t, 16> shownColours_{};
  // The frame column of each picture column and the first picture column of
  // each frame column (one more at the end); rows alike.
  std::vector<int> columnOf_, firstColumn_, rowOf_, firstRow_;
  int widthMultiple_ = 0;  // the picture's width in frame widths, or 0 when it is none whole
  std::vector<PixelRect> changed_;
};

}  // namespace korvane::platform
