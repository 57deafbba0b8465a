#pragma once
// Lines on a page of palette attributes, clipped to a viewport.
//
// A line from (x1, y1) to (x2, y2) is walked along its major axis, x when
// |x2 - x1| >= |y2 - y1|, else y, from its own first point: with n steps
// along the major axis and m along the minor one, pixel i of 0..n lies i
// steps along the major axis and floor((2 i m + n) / 2n) along the minor.
// The dash pattern is a 16-bit word, bit 15 first, pixel i taking bit
// 15 - (i mod 16); pixels of clear bits are left as they are. Clipping only
// narrows the range of i, so every pixel and the dash phase stay where they
// would be on a larger screen.
#include <cstdint>

namespace korvane::platform {

struct PixelTarget {
  uint8_t* page;
  int64_t stride;                    // bytes from one row of the page to the next
  int64_t left, top, width, height;  // the viewport within the page
};

// What a line is drawn with: a palette attribute and the dash pattern,
// 0xFFFF drawing solid. It travels in one register, so that with the
// target and the ends the walk takes all it needs in registers.
struct LineInk {
  uint8_t colour;
  uint16_t pattern;
};

// Whether both ends of a line lie beyond the same edge of the viewport, so
// that nothing of it shows: the first thing the walk asks of a line, and
// what a caller with many lines can ask before handing one over.
constexpr bool BeyondOneEdge(const PixelTarget& t, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // Four tests and no branch between them: which edges a line of a drawing
  // seen whole misses changes from one line to the next as no predictor can foresee.
  return int((x1 < 0) & (x2 < 0)) | int((x1 >= t.width) & (x2 >= t.width)) | int((y1 < 0) & (y2 < 0)) |
         int((y1 >= t.height) & (y2 >= t.height));
}

// Coordinates are pixels from the viewport's top-left corner, at most 2^59 off it.
// It throws nothing, and says so to the callers: the browser build's
// exceptions would otherwise route each call of a repaint through the page's
// JavaScript.
[[gnu::nothrow]] void DrawClippedLine(const PixelTarget& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                      LineInk ink);

}  // namespace korvane::platform
