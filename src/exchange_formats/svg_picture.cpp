#include "exchange_formats/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange_formats/text_fields.h"
#include "pc/cp437.h"

namespace korvane {
namespace {

// A coordinate to a thousandth of a pixel, without trailing zeros, added to
// `out`: the picture's text is written in place, with no string made for a
// number on the way, since a drawing's thousands of lines hold four each.
void AppendNumber(std::string& out, double value) {
  char text[40];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  const char* last = end;  // the fixed form always has its point, where the zeros stop
  while (last[-1] == '0') --last;
  if (last[-1] == '.') --last;
  const std::string_view number(text, std::size_t(last - text));
  out += number == "-0" ? std::string_view("0") : number;
}

std::string Number(double value) {
  std::string s;
  AppendNumber(s, value);
  return s;
}

std::string Hex(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Text for the picture's XML: UTF-8 as it is, any other bytes taken as the
// PC's code page 437; the characters XML gives a meaning escaped, and the
// control characters it cannot hold shown as "?".
std::string Escaped(const std::string& text) {
  const std::string utf8 = FirstNonText(text) ? platform::Cp437ToUtf8(text) : text;
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
  }
  return out;
}

// The start of a pattern's dash array: the first run of set bits that
// follows a clear one, so that the array holds dash and gap in pairs.
int DashStart(std::uint16_t style) {
  int start = 0;
  while (start < 15 && (!((style >> (15 - start)) & 1) || ((style >> ((16 - start) % 16)) & 1))) ++start;
  return start;
}

// The dash array of a pattern in steps of length `step`, in its shortest
// period (a single number for dashes as long as their gaps).
std::string DashArray(std::uint16_t style, double step) {
  const int start = DashStart(style);
  std::vector<int> runs;
  for (int bit = 0; bit < 16;) {
    const bool on = (style >> (15 - (start + bit) % 16)) & 1;
    int run = 0;
    while (bit < 16 && bool((style >> (15 - (start + bit) % 16)) & 1) == on) ++run, ++bit;
    runs.push_back(run);
  }
  std::size_t period = runs.size();
  for (std::size_t p = 2; p < runs.size(); p += 2) {
    bool repeats = runs.size() % p == 0;
    for (std::size_t i = p; i < runs.size() && repeats; ++i) repeats = runs[i] == runs[i % p];
    if (repeats) {
      period = p;
      break;
    }
  }
  if (period == 2 && runs[0] == runs[1]) period = 1;
  std::string array;
  for (std::size_t i = 0; i < period; ++i) {
    if (i) array += ' ';
    AppendNumber(array, runs[i] * step);
  }
  return array;
}

// The dash offset that puts pixel i of a segment on bit 15 - (i mod 16),
// `shift` being how far its first drawn step lies from its first pixel.
double DashOffset(std::uint16_t style, double step, double shift) {
  return std::fmod(((16 - DashStart(style)) % 16) * step + shift, 16 * step);
}

// A segment's ends in the picture, the length of its step from one pixel to
// the next and the shift of its dashes where it is cut.
struct PlacedSegment {
  double x1, y1, x2, y2, step, shift;
};

// Where a segment goes, or nothing when none of it is on the picture.
std::optional<PlacedSegment> Place(const PixelSegment& s, double width, double height, double yScale) {
  if (s.style == 0) return std::nullopt;  // a pattern without a set bit lights nothing
  const std::int64_t n = std::max(std::llabs(s.x2 - s.x1), std::llabs(s.y2 - s.y1));
  // The centres of the end pixels, and the step from one pixel to the next.
  const double ax = s.x1 + 0.5, ay = (s.y1 + 0.5) * yScale;
  const double ux = n == 0 ? 1 : double(s.x2 - s.x1) / double(n),
               uy = n == 0 ? 0 : double(s.y2 - s.y1) * yScale / double(n);
  // Steps from half a step before the first pixel to half a step after the
  // last, cut to the picture with a margin (Liang and Barsky).
  double lo = -0.5, hi = double(n) + 0.5;
  const double margin = 2;
  auto clip = [&](double p, double q) {  // keeps t where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0)
      lo = std::max(lo, t);
    else
      hi = std::min(hi, t);
    return lo <= hi;
  };
  if (!clip(-ux, ax + margin) || !clip(ux, width + margin - ax) || !clip(-uy, ay + margin) ||
      !clip(uy, height + margin - ay))
    return std::nullopt;
  // Whole steps from the segment's own start, so that the dashes keep their phase.
  lo = -0.5 + std::floor(lo + 0.5);
  hi = -0.5 + std::ceil(hi + 0.5);
  const double step = std::hypot(ux, uy);
  return PlacedSegment{ax + lo * ux, ay + lo * uy, ax + hi * ux, ay + hi * uy, step, (lo + 0.5) * step};
}

// "M x y L x y" of a placed segment.
void AppendMoveAndLine(std::string& out, const PlacedSegment& p) {
  const std::pair<char, double> coordinates[] = {{'M', p.x1}, {' ', p.y1}, {'L', p.x2}, {' ', p.y2}};
  for (const auto& [before, value] : coordinates) {
    out += before;
    AppendNumber(out, value);
  }
}

}  // namespace

std::string EncodeSvg(const SvgPicture& picture) {
  const double width = picture.width, height = picture.height * picture.yScale;
  // Each colour and each dash array a class, named in the order they come:
  // an element names its class instead of repeating what it says. A dash
  // array is in the steps of a segment's major axis, so its lengths go with
  // the slope as well as with the pattern.
  std::vector<Rgb> colours;
  std::vector<std::string> dashes;
  auto classOf = [](auto& list, const auto& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) return std::size_t(found - list.begin());
    list.push_back(value);
    return list.size() - 1;
  };
  struct Piece {
    PlacedSegment placed;
    std::uint16_t style;
    std::size_t colour, dash;
    const std::string* id;
  };
  std::vector<Piece> pieces;
  for (const SvgGroup& group : picture.groups) {
    const std::size_t colour = classOf(colours, group.colour);
    for (const PixelSegment& segment : group.segments) {
      const std::optional<PlacedSegment> placed = Place(segment, width, height, picture.yScale);
      if (!placed) continue;
      const std::size_t dash = segment.style == 0xFFFF ? 0 : classOf(dashes, DashArray(segment.style, placed->step));
      pieces.push_back({*placed, segment.style, colour, dash, &group.id});
    }
  }

  std::string svg;
  svg.reserve(1024 + 48 * pieces.size());  // a solid segment takes some 40 bytes, a dashed one 48
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n";
  svg += "<title>" + Escaped(picture.title) + "</title>\n";
  svg += "<style>\npath{fill:none;shape-rendering:crispEdges}\n";
  for (std::size_t c = 0; c < colours.size(); ++c)
    svg += ".c" + std::to_string(c) + "{stroke:" + Hex(colours[c]) + "}\n";
  for (std::size_t d = 0; d < dashes.size(); ++d)
    svg += ".d" + std::to_string(d) + "{stroke-dasharray:" + dashes[d] + "}\n";
  svg += "</style>\n";
  svg += "<rect id=\"background\" width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" fill=\"" +
         Hex(picture.background) + "\"/>\n";
  // The segments in the order the screen paints them, each its own path:
  // rsvg fills a path of several as one outline, which lights pixels where
  // two of them touch that neither lights alone, and the screen does not.
  for (const Piece& piece : pieces) {
    // A group's name (the axes') is a class of its paths too: an id names one element.
    svg += "<path class=\"";
    if (!piece.id->empty()) svg += Escaped(*piece.id) + " ";
    svg += "c" + std::to_string(piece.colour);
    if (piece.style != 0xFFFF) svg += " d" + std::to_string(piece.dash);
    svg += '"';
    if (piece.style != 0xFFFF) {
      const double offset = DashOffset(piece.style, piece.placed.step, piece.placed.shift);
      if (offset != 0) {
        svg += " stroke-dashoffset=\"";
        AppendNumber(svg, offset);
        svg += '"';
      }
    }
    svg += " d=\"";
    AppendMoveAndLine(svg, piece.placed);
    svg += "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
