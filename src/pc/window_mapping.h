#pragma once
// Where the logical coordinates of a window land on the viewport's pixels.
//
// With a viewport W x H pixels and a window (x1, y1)-(x2, y2), logical x1
// lands on the viewport's left pixel column 0 and x2 on its right column
// W - 1; logical y2 lands on the top row 0 and y1 on the bottom row H - 1
// (y grows upwards). In between, pixel = round((x - x1) * (W - 1) /
// (x2 - x1)), halves to the even neighbour; the same for y from y2
// downwards. Without a window, coordinates are whole pixels from the
// viewport's corner. A point more than 2^59 pixels off the viewport is held
// at that distance.
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace korvane::platform {

// A point's pixel column and row from the viewport's corner.
struct PixelPoint {
  int64_t x, y;
};

struct WindowMapping {
  bool active = false;
  double x1 = 0, y2 = 0, spanX = 1, spanY = 1;  // the window's corner and size
  double pixelsX = 0, pixelsY = 0;              // the viewport's size less one
  double scaleX = 0, scaleY = 0;                // pixels a logical unit, rounded

  int64_t X(double x) const { return active ? ToPixel(x - x1, pixelsX, spanX, scaleX) : RoundToPixel(x); }
  int64_t Y(double y) const { return active ? ToPixel(y2 - y, pixelsY, spanY, scaleY) : RoundToPixel(y); }

  // Points of whole-number coordinates, x and y of point i at xy[i * stride]
  // and xy[i * stride + 1], mapped into `out` as X and Y map them: a point's
  // x and y side by side, so that it costs one multiply and one test.
  void MapPoints(const int16_t* xy, size_t count, size_t stride, PixelPoint* out) const;

  // A pixel is round(offset * pixels / span), multiplied before dividing:
  // with whole coordinates the product is exact and the one division rounds
  // correctly, so a point that falls exactly halfway between two pixels goes
  // to the even one, as documented. The scale worked out beforehand gives
  // the same pixel without a division wherever it is clear of a half: its
  // product and the divided one each lie within 2^-52 of their size of the
  // exact quotient, so when the nearest half is farther from it than 2^-50
  // of its size, both round to the same side. Only points at a hair from a
  // half are divided.
  static int64_t ToPixel(double offset, double pixels, double span, double scale) {
    const double v = offset * scale;
    // Added to 1.5 * 2^52, a value below 2^51 in size comes out rounded to a
    // whole number, halves to even (the rounding mode the program keeps).
    constexpr double kShift = 6755399441055744.0;
    const double nearest = (v + kShift) - kShift;
    const double size = std::fabs(v);
    if ((size < 0x1p50) & (0.5 - std::fabs(v - nearest) > size * 0x1p-50)) [[likely]]
      return int64_t(nearest);
    return RoundToPixel(offset * pixels / span);
  }
  // The nearest pixel, halves to even, held within 2^59.
  static int64_t RoundToPixel(double v);
};

}  // namespace korvane::platform
