#include "formats/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvane {
namespace {

// A coordinate to a thousandth of a pixel, without trailing zeros.
std::string Number(double value) {
  char text[40];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  std::string s = error == std::errc() ? std::string(text, end) : std::string("0");
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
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
std::string DashAttributes(std::uint16_t style, double step, double shift) {
  int start = 0;
  while (start < 15 && (!((style >> (15 - start)) & 1) || ((style >> ((16 - start) % 16)) & 1))) ++start;
  std::string array;
  for (int bit = 0; bit < 16;) {
    const bool on = (style >> (15 - (start + bit) % 16)) & 1;
    int run = 0;
    while (bit < 16 && bool((style >> (15 - (start + bit) % 16)) & 1) == on) ++run, ++bit;
    if (!array.empty()) array += ' ';
    array += Number(run * step);
  }
  const double offset = std::fmod(((16 - start) % 16) * step + shift, 16 * step);
  return " stroke-dasharray=\"" + array + "\" stroke-dashoffset=\"" + Number(offset) + "\"";
}

// One segment as a <line>, or nothing when none of it is on the picture.
std::string LineElement(const PixelSegment& s, double width, double height, double yScale) {
  if (s.style == 0) return "";  // a pattern without a set bit lights nothing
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
    return "";
  // Whole steps from the segment's own start, so that the dashes keep their phase.
  lo = -0.5 + std::floor(lo + 0.5);
  hi = -0.5 + std::ceil(hi + 0.5);
  const double step = std::hypot(ux, uy);
  std::string element = "<line x1=\"" + Number(ax + lo * ux) + "\" y1=\"" + Number(ay + lo * uy) + "\" x2=\"" +
                        Number(ax + hi * ux) + "\" y2=\"" + Number(ay + hi * uy) + "\"";
  if (s.style != 0xFFFF) element += DashAttributes(s.style, step, (lo + 0.5) * step);
  return element + "/>\n";
}

}  // namespace

std::string EncodeSvg(const SvgPicture& picture) {
  const double width = picture.width, height = picture.height * picture.yScale;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n";
  svg += "<title>" + Escaped(picture.title) + "</title>\n";
  svg += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
         "\" fill=\"" + Hex(picture.background) + "\"/>\n";
  for (const SvgGroup& group : picture.groups) {
    svg += "<g id=\"" + Escaped(group.id) + "\" stroke=\"" + Hex(group.colour) +
           "\" stroke-width=\"1\" stroke-linecap=\"butt\" fill=\"none\" shape-rendering=\"crispEdges\">\n";
    for (const PixelSegment& segment : group.segments) svg += LineElement(segment, width, height, picture.yScale);
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
