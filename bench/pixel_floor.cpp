#include "pixel_floor.h"

#include <algorithm>
#include <cstring>

#include "pc/line_walk.h"

namespace korvane::bench {
namespace {
PixelFloor* recording = nullptr;
}  // namespace
}  // namespace korvane::bench

// The benchmark is linked with --wrap for the line walk, so that every line
// the program draws comes here first; the walk itself runs as always.
#define KORVANE_WALK _ZN7korvane8platform15DrawClippedLineERKNS0_11PixelTargetEllllNS0_7LineInkE
#define KORVANE_JOIN(a, b) a##b
#define KORVANE_NAME(prefix, name) KORVANE_JOIN(prefix, name)
// The walk itself, by the name the linker gives it beside the wrapper.
#define KORVANE_REAL_WALK KORVANE_NAME(__real_, KORVANE_WALK)
extern "C" void KORVANE_REAL_WALK(const korvane::platform::PixelTarget&, int64_t, int64_t, int64_t, int64_t,
                                  korvane::platform::LineInk);
namespace {

// Out of the way of the walk, so that a line drawn while nothing records
// costs the wrapper only a test and a jump.
[[gnu::noinline]] void RecordAndDraw(const korvane::platform::PixelTarget& t, int64_t x1, int64_t y1, int64_t x2,
                                     int64_t y2, korvane::platform::LineInk ink) {
  korvane::bench::recording->Record(t.page, t.stride, t.left, t.top, t.width, t.height, x1, y1, x2, y2, ink.colour,
                                    ink.pattern);
  KORVANE_REAL_WALK(t, x1, y1, x2, y2, ink);
}

}  // namespace

extern "C" void KORVANE_NAME(__wrap_, KORVANE_WALK)(const korvane::platform::PixelTarget& t, int64_t x1, int64_t y1,
                                                    int64_t x2, int64_t y2, korvane::platform::LineInk ink) {
  if (korvane::bench::recording == nullptr) [[likely]]
    return KORVANE_REAL_WALK(t, x1, y1, x2, y2, ink);
  RecordAndDraw(t, x1, y1, x2, y2, ink);
}

namespace korvane::bench {

void PixelFloor::RecordLines(const std::function<void()>& draw) {
  recording = this;
  draw();
  recording = nullptr;
}

// The line drawn alone on a page of a colour no line has, and its pixels
// found in the rectangle it spans.
void PixelFloor::Record(const uint8_t*, int64_t stride, int64_t left, int64_t top, int64_t width, int64_t height,
                        int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour, uint16_t pattern) {
  constexpr uint8_t kUnset = 0xFF;
  scratch_.assign(size_t(stride * (top + height)), kUnset);
  KORVANE_REAL_WALK({scratch_.data(), stride, left, top, width, height}, x1, y1, x2, y2, {colour, pattern});
  const int64_t xa = std::max<int64_t>(0, std::min(x1, x2)), xb = std::min(width - 1, std::max(x1, x2));
  const int64_t ya = std::max<int64_t>(0, std::min(y1, y2)), yb = std::min(height - 1, std::max(y1, y2));
  Line line{offsets_.size(), 0, colour};
  for (int64_t y = ya; y <= yb; ++y)
    for (int64_t x = xa; x <= xb; ++x) {
      const int64_t at = (top + y) * stride + left + x;
      if (scratch_[size_t(at)] != kUnset) offsets_.push_back(uint32_t(at));
    }
  line.count = offsets_.size() - line.first;
  if (line.count > 0) lines_.push_back(line);
}

void PixelFloor::AddFill(int left, int top, int right, int bottom, uint8_t colour) {
  fills_.push_back({left, top, right, bottom, colour});
}

void PixelFloor::AddCopy(size_t bytes) { copies_.push_back(bytes); }

void PixelFloor::Run() {
  uint8_t* page = page_.data();
  for (const size_t bytes : copies_) std::memcpy(other_.data(), page, bytes);
  for (const Fill& f : fills_)
    for (int y = f.top; y <= f.bottom; ++y)
      std::memset(page + y * 640 + f.left, f.colour, size_t(f.right - f.left + 1));
  const uint32_t* offsets = offsets_.data();
  for (const Line& line : lines_)
    for (size_t i = line.first; i < line.first + line.count; ++i) page[offsets[i]] = line.colour;
  asm volatile("" : : "r"(page) : "memory");  // the stores are the point: they must stay
}

}  // namespace korvane::bench
