/*
 * Builds a drawing record from wireframe shapes. The shapes all end in Line, which rounds the two
 * ends, checks range and capacity, and appends to the point and line lists. Record then projects
 * the gathered points for the asked viewpoint, measures their extent and tries the zoom levels
 * upward until one window holds them in three display systems. Shapes must therefore be drawn
 * before Record is called; it copies the lists and leaves the builder unchanged.
 */
#include "tools/sample_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "native_formats/template_file.h"
#include "pc/number_format.h"
#include "program_state/display_system.h"
#include "view/projection.h"

namespace korvane::samples {

double Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec Unit(Vec v) { return (1.0 / Length(v)) * v; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

namespace {

// The range is tested on the wide rounded value, before the cast to 16 bits could change it.
std::int16_t InSpace(double value) {
  const std::int64_t rounded = platform::RoundHalfEven(value);
  if (rounded < -kSpaceLimit || rounded > kSpaceLimit)
    throw std::logic_error("a sample's point lies outside the 3D-Space: " + std::to_string(rounded));
  return std::int16_t(rounded);
}

Point3 Rounded(Vec v) { return {InSpace(v.x), InSpace(v.y), InSpace(v.z)}; }

// The zoom level L shows a window of 375 x L drawing units about its centre
// on either side, as pan and zoom steps it.
constexpr double kZoomStep = 375;
// Of the drawing area's width and height, what stays free on each side.
constexpr double kMargin = 0.04;

// Starts inside out, so the first value taken sets both ends. With no values the middle is 0 and
// Holds passes, which gives an empty drawing level 1.
struct Extent {
  double low = 1e9, high = -1e9;
  void Take(double v) { low = std::min(low, v), high = std::max(high, v); }
  double Middle() const { return (low + high) / 2; }
};

// Whether the window of half size `half` about (cx, cy) holds both extents
// in a display system whose window's y values are multiplied by `aspect`.
bool Holds(const Extent& x, const Extent& y, double cx, double cy, double half, double aspect) {
  // At half size 375 the window is 750 wide and 30 units stay free on each side; vertically the
  // margin is scaled by the aspect like the window itself.
  const double free = 2 * half * kMargin;
  const double bottom = (cy - half) * aspect, top = (cy + half) * aspect;
  return x.low >= cx - half + free && x.high <= cx + half - free && y.low >= bottom + free * aspect &&
         y.high <= top - free * aspect;
}

}  // namespace

void SampleBuilder::Line(Vec a, Vec b, Colour colour, std::int16_t style) {
  if (LineCount() >= kFullAt) throw std::logic_error("a sample holds more lines than a drawing can take");
  points_.push_back(Rounded(a));
  points_.push_back(Rounded(b));
  // Point numbers count from 1: the first line gets points 1 and 2, the second 3 and 4.
  const auto last = std::int16_t(points_.size());
  // The reserved attributes as a line drawn with the cursor gets them.
  lines_.push_back(LineRecord{{std::int16_t(last - 1), last}, {colour, style, 1, 0, 0}});
}

void SampleBuilder::Path(std::span<const Vec> points, bool closed, Colour colour, std::int16_t style) {
  for (std::size_t k = 1; k < points.size(); ++k) Line(points[k - 1], points[k], colour, style);
  // Closing a path of two points would draw the same line twice, so it needs at least three.
  if (closed && points.size() > 2) Line(points.back(), points.front(), colour, style);
}

void SampleBuilder::Circle(Vec centre, Vec u, Vec v, double radius, int segments, Colour colour, std::int16_t style) {
  std::vector<Vec> ring;
  // The ring stops one step short of the full turn, as Path draws the closing line. It is round
  // only if u and v are perpendicular.
  for (int k = 0; k < segments; ++k) {
    const double a = 2 * std::numbers::pi * k / segments;
    ring.push_back(centre + (radius * std::cos(a)) * u + (radius * std::sin(a)) * v);
  }
  Path(ring, true, colour, style);
}

void SampleBuilder::Box(Vec low, Vec high, Colour colour, std::int16_t style) {
  const auto corner = [&](int k) {
    return Vec{k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z};
  };
  // Corners that differ in one coordinate share an edge.
  for (int k = 0; k < 8; ++k) {
    // Each bit of k picks the high side of one coordinate. Going only from a clear bit to a set
    // one draws each edge once: corner 0 starts three, corner 7 none.
    for (const int bit : {1, 2, 4}) {
      if (!(k & bit)) Line(corner(k), corner(k | bit), colour, style);
    }
  }
}

void SampleBuilder::Geodesic(Vec centre, double radius, int divisions, Colour colour, std::int16_t style) {
  const double phi = std::numbers::phi;
  std::vector<Vec> corners;
  for (const double s : {-1.0, 1.0}) {
    for (const double t : {-phi, phi}) {
      corners.push_back(Unit({0, s, t}));
      corners.push_back(Unit({s, t, 0}));
      corners.push_back(Unit({t, 0, s}));
    }
  }
  // The icosahedron's faces: three corners each at its edge length from the other two.
  const auto neighbours = [&](std::size_t a, std::size_t b) {
    // Before scaling by Unit, adjacent corners lie 2 apart at distance sqrt(phi * phi + 1) from
    // the centre, so on the unit sphere the edge is about 1.0515.
    return std::abs(Length(corners[a] - corners[b]) - 2 / std::sqrt(phi * phi + 1)) < 1e-9;
  };
  // Corner indices in rising order, so each of the twenty faces is found once.
  std::vector<std::array<std::size_t, 3>> faces;
  for (std::size_t a = 0; a < corners.size(); ++a)
    for (std::size_t b = a + 1; b < corners.size(); ++b)
      for (std::size_t c = b + 1; c < corners.size(); ++c)
        if (neighbours(a, b) && neighbours(b, c) && neighbours(a, c)) faces.push_back({a, b, c});
  for (int d = 0; d < divisions; ++d) {
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> middles;
    const auto middle = [&](std::size_t a, std::size_t b) {
      const auto key = std::minmax(a, b);
      // The new middle's index is the current corner count, so the corner must be appended at
      // once. Two faces sharing an edge get the same index, without which the edge set below could
      // not recognise their common edges.
      const auto [it, added] = middles.try_emplace(key, corners.size());
      if (added) corners.push_back(Unit(corners[a] + corners[b]));
      return it->second;
    };
    std::vector<std::array<std::size_t, 3>> finer;
    for (const auto& [a, b, c] : faces) {
      const std::size_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.insert(finer.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
    }
    faces = std::move(finer);
  }
  // Faces share edges, so each pair is stored smaller index first and kept once: 20 faces give 30
  // lines, and one division gives 80 faces and 120 lines.
  std::set<std::pair<std::size_t, std::size_t>> edges;
  for (const auto& [a, b, c] : faces) {
    edges.insert(std::minmax(a, b));
    edges.insert(std::minmax(b, c));
    edges.insert(std::minmax(c, a));
  }
  for (const auto& [a, b] : edges) Line(centre + radius * corners[a], centre + radius * corners[b], colour, style);
}

DrawingRecord SampleBuilder::Record(const SampleView& view) const {
  DrawingRecord record;
  record.tag = kDrawingTag;
  // The settings a new drawing starts with, then the sample's own.
  DrawingHeader& h = record.header;
  h = DefaultTemplate();
  h.reserved = 0;
  h.hasImage = 1;
  h.axesShown = Stored(AxesShown::Off);  // the drawing alone; F8 shows the axes
  h.turnAngle = view.turnAngle;
  h.tipAngle = view.tipAngle;
  h.backgroundColour = view.backgroundColour;
  // Attributes count from 1, the map from 0: the change {9, 11} sets entry 8 to 11.
  for (const auto& [attribute, colour] : view.paletteChanges) h.paletteMap.at(std::size_t(attribute - 1)) = colour;

  ViewTable table;
  table(view::degToRad) = kDegreesToRadians;  // as opening a drawing sets it
  ComputeViewCoefficients(table, view.turnAngle, view.tipAngle);
  const Projector project(table);
  Extent x, y;
  for (const Point3& p : points_) {
    const Point3 s = project(p.x, p.y, p.z);
    x.Take(s.x);
    y.Take(s.y);
  }
  const std::int16_t systems[] = {display_mode::kEga, display_mode::kVga, display_mode::kCga};
  const double cx = std::round(x.Middle());
  // The projected middle is divided by VGA's aspect because Holds multiplies the window's y values
  // by it. The other systems use this same centre, so each must be tested with its own aspect.
  const double cy = std::round(y.Middle() / DisplaySystemOf(display_mode::kVga).layout.aspect);
  // Rising order makes the first level that fits the smallest. Level 2 is 1500 units wide with 60
  // free on each side, so it takes a centred drawing up to 1380 wide.
  for (std::int16_t level = 1; level <= 8; ++level) {
    const double half = kZoomStep * level;
    const bool holds = std::all_of(std::begin(systems), std::end(systems), [&](std::int16_t code) {
      return Holds(x, y, cx, cy, half, DisplaySystemOf(code).layout.aspect);
    });
    if (!holds) continue;
    h.zoomLevel = level;
    h.windowX1 = float(cx - half);
    h.windowY1 = float(cy - half);
    h.windowX2 = float(cx + half);
    h.windowY2 = float(cy + half);
    DrawingBody& body = record.body.emplace();
    body.lines = lines_;
    body.points = points_;
    body.nameGrid.Fill(kEmptyName);
    body.nameList.Fill(kEmptyName);
    record.lineCount = std::int16_t(lines_.size());
    return record;
  }
  throw std::logic_error("too large for the widest window of the zoom levels: x " + std::to_string(x.low) + ".." +
                         std::to_string(x.high) + ", y " + std::to_string(y.low) + ".." + std::to_string(y.high));
}

}  // namespace korvane::samples
