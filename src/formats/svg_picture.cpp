#include "formats/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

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

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) ? '?' : c;
    }
  }
  return out;
}

// The dash array and offset of a pattern in steps of length `step`: the
// array starts at a run of set bits that follows a clear one (so it holds
// dash and gap in pairs), and the offset puts pixel i on bit 15 - (i mod 16).
void AppendDashAttributes(std::string& out, std::uint16_t style, double step, double shift) {
  int start = 0;
  while (start < 15 && (!((style >> (15 - start)) & 1) || ((style >> ((16 - start) % 16)) & 1))) ++start;
  out += " stroke-dasharray=\"";
  for (int bit = 0; bit < 16;) {
    const bool on = (style >> (15 - (start + bit) % 16)) & 1;
    int run = 0;
    while (bit < 16 && bool((style >> (15 - (start + bit) % 16)) & 1) == on) ++run, ++bit;
    if (bit > run) out += ' ';
    AppendNumber(out, run * step);
  }
  out += "\" stroke-dashoffset=\"";
  AppendNumber(out, std::fmod(((16 - start) % 16) * step + shift, 16 * step));
  out += '"';
}

// One segment as a <line> added to `out`, or nothing when none of it is on the picture.
void AppendLineElement(std::string& out, const PixelSegment& s, double width, double height, double yScale) {
  if (s.style == 0) return;  // a pattern without a set bit lights nothing
  const std::int64_t n = std::max(std::llabs(s.x2 - s.x1), std::llabs(s.y2 - s.y1));
  // The centres of the end pixels, and the step from one pixel to the next.
  const double ax = s.x1 + 0.5, ay = (s.y1 + 0.5) * yScale;
  const double ux = n == 0 ? 1 : double(s.x2 - s.x1) / double(n), uy = n == 0 ? 0 : double(s.y2 - s.y1) * yScale / double(n);
  // Steps from half a step before the first pixel to half a step after the
  // last, cut to the picture with a margin (Liang and Barsky).
  double lo = -0.5, hi = double(n) + 0.5;
  const double margin = 2;
  auto clip = [&](double p, double q) {  // keeps t where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) lo = std::max(lo, t);
    else hi = std::min(hi, t);
    return lo <= hi;
  };
  if (!clip(-ux, ax + margin) || !clip(ux, width + margin - ax) || !clip(-uy, ay + margin) ||
      !clip(uy, height + margin - ay))
    return;
  // Whole steps from the segment's own start, so that the dashes keep their phase.
  lo = -0.5 + std::floor(lo + 0.5);
  hi = -0.5 + std::ceil(hi + 0.5);
  const double step = std::hypot(ux, uy);
  const std::pair<const char*, double> coordinates[] = {
      {"<line x1=\"", ax + lo * ux}, {"\" y1=\"", ay + lo * uy}, {"\" x2=\"", ax + hi * ux}, {"\" y2=\"", ay + hi * uy}};
  for (const auto& [before, value] : coordinates) {
    out += before;
    AppendNumber(out, value);
  }
  out += '"';
  if (s.style != 0xFFFF) AppendDashAttributes(out, s.style, step, (lo + 0.5) * step);
  out += "/>\n";
}

}  // namespace

std::string EncodeSvg(const SvgPicture& picture) {
  const double width = picture.width, height = picture.height * picture.yScale;
  std::size_t segments = 0;
  for (const SvgGroup& group : picture.groups) segments += group.segments.size();
  std::string svg;
  svg.reserve(1024 + 96 * segments);  // a solid line's element is about 70 bytes
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n";
  svg += "<title>" + Escaped(picture.title) + "</title>\n";
  svg += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
         "\" fill=\"" + Hex(picture.background) + "\"/>\n";
  for (const SvgGroup& group : picture.groups) {
    svg += "<g id=\"" + Escaped(group.id) + "\" stroke=\"" + Hex(group.colour) +
           "\" stroke-width=\"1\" stroke-linecap=\"butt\" fill=\"none\" shape-rendering=\"crispEdges\">\n";
    for (const PixelSegment& segment : group.segments) AppendLineElement(svg, segment, width, height, picture.yScale);
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
