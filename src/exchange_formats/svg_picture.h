#pragma once
// The drawing area as an SVG picture: what the screen draws, as vectors.
//
// Coordinates are the drawing area's pixels, each pixel a square of the
// picture with its centre at +0.5, and y multiplied so that the whole screen
// would be a 4:3 picture; nothing is stretched by the viewBox, which would
// stretch strokes and dashes with it. Each segment runs half a step past the
// centres of its end pixels, so that it covers the pixels the screen lights,
// and a dashed one takes its pattern in steps of its own major axis from its
// own first pixel, as the screen does. Lines far off the picture are cut to
// it, their dashes keeping their phase. The segments are painted in their
// order, as the screen paints them; each colour and each dash array is a
// class of the picture's style sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange_formats/colours.h"

namespace korvane {

struct PixelSegment {
  std::int64_t x1, y1, x2, y2;  // pixels of the drawing area, from its top-left corner
  std::uint16_t style = 0xFFFF;
};

// Segments of one colour, painted in their order, after the groups before.
struct SvgGroup {
  std::string id;  // "axes", a class of its paths, or none
  Rgb colour;
  std::vector<PixelSegment> segments;
};

struct SvgPicture {
  int width = 0, height = 0;  // the drawing area in pixels
  double yScale = 1;          // the picture's height of a pixel row
  Rgb background;
  std::string title;
  std::vector<SvgGroup> groups;
};

std::string EncodeSvg(const SvgPicture& picture);

}  // namespace korvane
