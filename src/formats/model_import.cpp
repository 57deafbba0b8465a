/*
 * Turns a list of model lines into a drawing record: it settles a centre and a factor, rounds the
 * line ends to whole coordinates, then fills the body and the header. One loop takes the lines in
 * order, and the first end outside the drawing space ends the whole import. Lines that collapse to
 * a point or repeat an earlier pair of ends are dropped and counted, and the rest are kept up to
 * kFullAt. The sets that detect repeats last for one call and compare rounded points by their
 * packed keys.
 */
#include "formats/model_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace korvane {
namespace {

// The smallest aspect of the display systems: the window's y values
// multiplied by it are what the drawing area shows.
inline constexpr double kLeastAspect = 0.8;
// Of the window's half-size, what the fitted model may take, so that no
// line runs along the frame.
inline constexpr double kFitMargin = 0.95;

// Each coordinate gets 16 bits of the key. Without the cast to uint16_t a negative value would
// widen with its sign bits set and overwrite the fields above it; (1, -1, 2) gives 0x0001FFFF0002.
std::uint64_t KeyOf(const Point3& p) {
  return std::uint64_t(std::uint16_t(p.x)) << 32 | std::uint64_t(std::uint16_t(p.y)) << 16 | std::uint16_t(p.z);
}

struct PointHash {
  std::size_t operator()(const ModelPoint& p) const {
    const std::hash<double> h;
    return h(p.x) ^ (h(p.y) * 31) ^ (h(p.z) * 1009);
  }
};

// Halves to the even neighbour, as every rounding of the program.
double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace

ImportOutcome ImportModel(const std::vector<ModelLine>& lines, const DrawingHeader& templateHeader,
                          const ImportScale& scale) {
  // A given factor leaves the centre at zero, so the model is scaled about its own origin and not
  // moved.
  double factor = 1;
  ModelPoint centre{};
  if (scale.factor) {
    factor = *scale.factor;
  } else if (!lines.empty()) {
    ModelPoint low = lines[0].a, high = lines[0].a;
    for (const ModelLine& line : lines)
      for (const ModelPoint& p : {line.a, line.b}) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
    // Halving before adding keeps the sum of two huge bounds from overflowing.
    centre = {low.x / 2 + high.x / 2, low.y / 2 + high.y / 2, low.z / 2 + high.z / 2};
    double radius = 0;
    for (const ModelLine& line : lines)
      for (const ModelPoint& p : {line.a, line.b})
        radius = std::max(radius, std::hypot(p.x - centre.x, p.y - centre.y, p.z - centre.z));
    const DrawingHeader& h = templateHeader;
    // The radius reaches the farthest line end, so a sphere of that size holds the model however
    // it is turned. With window halves of 1000 and 1000 and a space limit above 800, room is 800 *
    // 0.95 = 760, and a radius of 38 gives the factor 20.
    const double halfWidth = std::abs(double(h.windowX2) - h.windowX1) / 2;
    const double halfHeight = std::abs(double(h.windowY2) - h.windowY1) / 2 * kLeastAspect;
    const double room = std::min({halfWidth, halfHeight, double(kSpaceLimit)}) * kFitMargin;
    if (radius > 0 && std::isfinite(radius)) factor = room / radius;
  }

  const AttributeColours colours = VgaAttributeColours(templateHeader.paletteMap);
  ImportedDrawing result;
  DrawingRecord& record = result.record;
  record.tag = kDrawingTag;
  record.header = templateHeader;
  DrawingBody body;
  body.nameGrid.Fill(kEmptyName);
  body.nameList.Fill(kEmptyName);

  std::unordered_set<ModelPoint, PointHash> modelPoints;
  std::unordered_map<std::uint64_t, ModelPoint> placed;  // each rounded point and the first model point on it
  std::set<std::pair<std::uint64_t, std::uint64_t>> joined;
  for (const ModelLine& line : lines) {
    Point3 ends[2];
    const ModelPoint* source[2] = {&line.a, &line.b};
    for (int e = 0; e < 2; ++e) {
      const ModelPoint& p = *source[e];
      const double x = RoundEven((p.x - centre.x) * factor), y = RoundEven((p.y - centre.y) * factor),
                   z = RoundEven((p.z - centre.z) * factor);
      // Written as a negated test so that NaN, which fails every comparison, is refused too. It
      // must come before the casts to int16_t, which need a value in range.
      if (!(std::abs(x) <= kSpaceLimit && std::abs(y) <= kSpaceLimit && std::abs(z) <= kSpaceLimit))
        return OutsideSpace{p};
      ends[e] = {std::int16_t(x), std::int16_t(y), std::int16_t(z)};
      // Only the first sight of a model point can count as a merge. At factor 1, x = 0.2 and then
      // 0.4 both round to 0, which counts one merge however often either returns. Ends of lines
      // dropped below are counted as well.
      if (modelPoints.insert(p).second) {
        const auto [where, added] = placed.try_emplace(KeyOf(ends[e]), p);
        if (!added) ++result.counts.mergedPoints;
      }
    }
    const std::uint64_t a = KeyOf(ends[0]), b = KeyOf(ends[1]);
    if (a == b) {
      ++result.counts.zeroLength;
      continue;
    }
    // The smaller key goes first, so a line from B to A is a duplicate of one from A to B.
    if (!joined.insert(std::minmax(a, b)).second) {
      ++result.counts.duplicates;
      continue;
    }
    int attribute = templateHeader.lineColour;
    if (const std::optional<int> named = AttributeOfName(line.colourName))
      attribute = *named;
    else if (line.colour)
      attribute = NearestAttribute(*line.colour, colours);
    const auto k = std::int16_t(body.lines.size());
    if (body.lines.size() < std::size_t(kFullAt)) {
      body.lines.push_back({{std::int16_t(2 * k + 1), std::int16_t(2 * k + 2)},
                            {std::int16_t(attribute), std::int16_t(line.style), 1, 0, 0}});
      body.points.push_back(ends[0]);
      body.points.push_back(ends[1]);
    } else {
      ++result.counts.lines;  // counted past the limit, not kept
    }
  }
  // Until here counts.lines holds just the lines past the limit; adding the kept ones gives the
  // full total that TooManyLines reports.
  result.counts.lines += int(body.lines.size());
  if (result.counts.lines > kFullAt) return TooManyLines{result.counts.lines};
  std::unordered_set<std::uint64_t> distinct;
  for (const Point3& p : body.points) distinct.insert(KeyOf(p));
  result.counts.points = int(distinct.size());

  // A new drawing as the template starts one, holding the lines.
  DrawingHeader& h = record.header;
  h.reserved = 0;
  h.reservedFour = {2, 2, 2, 2};
  h.anchor = h.position = Point3{};
  h.groupNumber = 1;
  h.hasImage = body.lines.empty() ? 0 : 1;
  // Taken before the body is moved into the record, since the move may leave its vectors empty.
  record.lineCount = std::int16_t(body.lines.size());
  record.body = std::move(body);
  return result;
}

}  // namespace korvane
