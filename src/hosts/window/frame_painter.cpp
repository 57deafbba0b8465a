#include "hosts/window/frame_painter.h"

#include <algorithm>
#include <cstring>

namespace korvane::platform {
namespace {

// Rows of a frame that changed closer than this are painted as one band, so
// that a line across the screen does not become hundreds of rectangles.
constexpr int kBandGap = 8;

// Nearest-pixel maps between `frame` pixels and `picture` pixels along one axis.
void Map(int frame, int picture, std::vector<int>& of, std::vector<int>& first) {
  of.resize(size_t(picture));
  first.assign(size_t(frame) + 1, picture);
  for (int p = picture - 1; p >= 0; --p) {
    of[size_t(p)] = int(int64_t(p) * frame / picture);
    first[size_t(of[size_t(p)])] = p;
  }
  // Frame pixels that no picture pixel shows start where the next one does.
  for (int f = frame - 1; f >= 0; --f) first[size_t(f)] = std::min(first[size_t(f)], first[size_t(f) + 1]);
}

uint32_t* Row(const WindowPixels& t, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) + int64_t(y) * t.pitch);
}

}  // namespace

void FramePainter::Lay(const IndexedFrame& frame, const WindowPixels& target) {
  targetWidth_ = target.width, targetHeight_ = target.height;
  frameWidth_ = frame.width, frameHeight_ = frame.height;
  picture_ = PictureRectFor(target.width, target.height);
  Map(frame.width, picture_.width, columnOf_, firstColumn_);
  widthMultiple_ = frame.width > 0 && picture_.width % frame.width == 0 ? picture_.width / frame.width : 0;
  Map(frame.height, picture_.height, rowOf_, firstRow_);
  shown_.assign(size_t(frame.width) * frame.height, 0);
  for (int y = 0; y < target.height; ++y) std::fill_n(Row(target, y), target.width, 0u);
}

const std::vector<PixelRect>& FramePainter::Paint(const IndexedFrame& frame, const WindowPixels& target) {
  changed_.clear();
  const bool whole = !known_ || target.width != targetWidth_ || target.height != targetHeight_ ||
                     frame.width != frameWidth_ || frame.height != frameHeight_;
  if (whole) Lay(frame, target);
  const bool recolour = whole || frame.colours != shownColours_;
  shownColours_ = frame.colours;
  known_ = true;

  // Bands of changed frame rows, each with the columns that changed in it.
  const size_t width = size_t(frame.width);
  int top = -1, bottom = -1, left = frame.width, right = -1;
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* now = frame.pixels + y * width;
    uint8_t* was = shown_.data() + y * width;
    int first = 0, last = frame.width - 1;
    if (!recolour) {
      if (std::memcmp(now, was, width) == 0) continue;
      while (now[first] == was[first]) ++first;
      while (now[last] == was[last]) --last;
    }
    std::memcpy(was + first, now + first, size_t(last - first + 1));
    if (top >= 0 && y - bottom > kBandGap) {
      PaintBand(frame, target, top, bottom, left, right);
      left = frame.width, right = -1;
    }
    if (top < 0 || y - bottom > kBandGap) top = y;
    bottom = y;
    left = std::min(left, first), right = std::max(right, last);
  }
  if (top >= 0) PaintBand(frame, target, top, bottom, left, right);
  if (whole) changed_.assign(1, PixelRect{0, 0, target.width, target.height});
  return changed_;
}

// Frame rows top..bottom and columns left..right, into the picture pixels
// that show them; a picture row that shows the same frame row as the one
// above it is a copy of it.
void FramePainter::PaintBand(const IndexedFrame& frame, const WindowPixels& target, int top, int bottom, int left,
                             int right) {
  const int x0 = firstColumn_[size_t(left)], x1 = firstColumn_[size_t(right) + 1];
  const int y0 = firstRow_[size_t(top)], y1 = firstRow_[size_t(bottom) + 1];
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = Row(target, picture_.y + y) + picture_.x;
    if (y > y0 && rowOf_[size_t(y)] == rowOf_[size_t(y) - 1]) {
      std::memcpy(out + x0, Row(target, picture_.y + y - 1) + picture_.x + x0, size_t(x1 - x0) * sizeof(uint32_t));
      continue;
    }
    const uint8_t* in = frame.pixels + size_t(rowOf_[size_t(y)]) * size_t(frame.width);
    // At a whole multiple of the frame's width, each frame pixel is that many
    // window pixels side by side; otherwise each window pixel looks its own up.
    switch (widthMultiple_) {
      case 0:
        for (int x = x0; x < x1; ++x) out[x] = frame.colours[in[columnOf_[size_t(x)]] & 15];
        break;
      case 1:
        for (int x = x0; x < x1; ++x) out[x] = frame.colours[in[x] & 15];
        break;
      case 2:
        for (int f = left; f <= right; ++f) out[2 * f] = out[2 * f + 1] = frame.colours[in[f] & 15];
        break;
      default:
        for (int f = left; f <= right; ++f)
          std::fill_n(out + f * widthMultiple_, widthMultiple_, frame.colours[in[f] & 15]);
    }
  }
  changed_.push_back(PixelRect{picture_.x + x0, picture_.y + y0, x1 - x0, y1 - y0});
}

}  // namespace korvane::platform
