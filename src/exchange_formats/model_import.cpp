#include "exchange_formats/model_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "program_state/display_system.h"
#include "view/projection.h"

namespace korvane {
namespace {

// The smallest aspect of the display systems: the window's y values
// multiplied by it are what the drawing area shows in every one of them.
double LeastAspect() {
  double least = 1;
  for (const int code : {display_mode::kEga, display_mode::kVga, display_mode::kCga})
    least = std::min(least, double(DisplaySystemOf(code).layout.aspect));
  return least;
}
// Of the window's half-size, what the fitted model may take, so that no
// line runs along the frame.
inline constexpr double kFitMargin = 0.95;

std::uint64_t KeyOf(const Point3& p) {
  return std::uint64_t(std::uint16_t(p.x)) << 32 | std::uint64_t(std::uint16_t(p.y)) << 16 | std::uint16_t(p.z);
}

// The places, and the pairs of places, already seen, in a table of open
// addresses: sorting thousands of scattered places spends its time on
// branches no processor foresees. Keys are places (48 bits) or pairs of
// them, so a key of all ones marks a free slot.
template <typename Key, typename Value>
class SeenTable {
 public:
  explicit SeenTable(std::size_t most) : slots_(most + most / 2 + 1, Slot{kFree, Value{}}) {}
  // The value kept for `key`, and whether `key` came now, keeping `value`.
  std::pair<const Value*, bool> Insert(const Key& key, const Value& value) {
    const std::size_t size = slots_.size();
    for (std::size_t i = Home(key, size);; i = i + 1 == size ? 0 : i + 1) {
      Slot& slot = slots_[i];
      if (slot.key == kFree) {
        slot = {key, value};
        return {&slot.value, true};
      }
      if (slot.key == key) return {&slot.value, false};
    }
  }

 private:
  static constexpr Key kFree = [] {
    if constexpr (std::is_same_v<Key, std::uint64_t>)
      return ~std::uint64_t(0);
    else
      return Key{~std::uint64_t(0), ~std::uint64_t(0)};
  }();
  // The slot a key's search starts at: its spread scaled to the table. The
  // table holds half as many slots again as keys, and no more: it is made
  // anew for each model, and its fresh pages cost more than its searches.
  static std::size_t Home(const Key& key, std::size_t size) {
    return std::size_t(std::uint64_t(std::uint32_t(Spread(key))) * size >> 32);
  }
  static std::size_t Spread(std::uint64_t key) {
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return std::size_t(h ^ h >> 32);
  }
  static std::size_t Spread(const std::pair<std::uint64_t, std::uint64_t>& key) {
    return Spread(key.first ^ key.second * 0xC2B2AE3D27D4EB4Full);
  }
  struct Slot {
    Key key;
    Value value;
  };
  std::vector<Slot> slots_;
};

// Where a fitted model's centre goes in the drawing, and how far from it
// the model may reach.
struct Placing {
  ModelPoint at;
  double room = 0;
};

// Seen from any viewpoint, a point at distance r from the origin may be
// projected anywhere within r of the window's origin, so the model shows
// whole from all of them when no point of it is farther from the origin
// than the window's nearest edge (its y edges by the least aspect of the
// display systems). The model goes where the template's own viewpoint
// sees the window's centre, as large as that rule lets it; a window whose
// centre is too far off for that takes it at the origin, and one that
// does not hold the origin at all shows it whole from its own viewpoint only.
Placing PlacingIn(const DrawingHeader& h) {
  const double aspect = LeastAspect();
  const double x1 = std::min(h.windowX1, h.windowX2), x2 = std::max(h.windowX1, h.windowX2);
  const double y1 = std::min(h.windowY1, h.windowY2) * aspect, y2 = std::max(h.windowY1, h.windowY2) * aspect;
  const double wx = (x1 + x2) / 2, wy = (y1 + y2) / 2;
  ViewTable view;
  view(view::degToRad) = kDegreesToRadians;
  ComputeViewCoefficients(view, h.turnAngle, h.tipAngle);
  // The point the viewpoint projects onto the window's centre, at depth 0:
  // the coefficients are a rotation, so their transpose turns it back.
  const ModelPoint centre{view(view::m11) * wx + view(view::m21) * wy, view(view::m22) * wy,
                          view(view::m13) * wx + view(view::m23) * wy};
  const double away = std::hypot(centre.x, centre.y, centre.z);
  const double nearestEdge = std::min({x2, -x1, y2, -y1});
  // Within the drawing space too, each coordinate.
  auto inSpace = [](const ModelPoint& at, double room) {
    return std::min({room, kSpaceLimit - std::abs(at.x), kSpaceLimit - std::abs(at.y), kSpaceLimit - std::abs(at.z)});
  };
  if (nearestEdge - away > 0) return {centre, inSpace(centre, nearestEdge - away)};
  if (nearestEdge > 0) return {{}, inSpace({}, nearestEdge)};
  return {centre, inSpace(centre, std::min(x2 - x1, y2 - y1) / 2)};
}

// Halves to the even neighbour, as every rounding of the program.
double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace

ImportOutcome ImportModel(const std::vector<ModelLine>& lines, const DrawingHeader& templateHeader,
                          const ImportScale& scale) {
  double factor = 1;
  ModelPoint centre{};  // of the model, put at `place` in the drawing
  ModelPoint place{};
  if (scale.factor) {
    factor = *scale.factor;
  } else if (!lines.empty()) {
    ModelPoint low = lines[0].a, high = lines[0].a;
    for (const ModelLine& line : lines)
      for (const ModelPoint& p : {line.a, line.b}) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
    centre = {low.x / 2 + high.x / 2, low.y / 2 + high.y / 2, low.z / 2 + high.z / 2};
    const Placing placing = PlacingIn(templateHeader);
    place = placing.at;
    const double room = placing.room * kFitMargin;
    // The factor that puts the point farthest from the centre at `room`,
    // each distance taken over its largest component so that no square of a
    // huge coordinate overflows.
    double fit = std::numeric_limits<double>::infinity();
    for (const ModelLine& line : lines)
      for (const ModelPoint& p : {line.a, line.b}) {
        const double dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
        const double largest = std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
        if (largest > 0) {
          // The length of the point's distance over its largest component,
          // whose own largest component is exactly 1: the square root is the
          // very value std::hypot gives, without its scaling by that 1.
          const double ux = dx / largest, uy = dy / largest, uz = dz / largest;
          fit = std::min(fit, room / largest / std::sqrt(ux * ux + uy * uy + uz * uz));
        }
      }
    if (std::isfinite(fit)) factor = fit;
  }

  const AttributeColours colours = VgaAttributeColours(templateHeader.paletteMap);
  ImportedDrawing result;
  DrawingRecord& record = result.record;
  record.tag = kDrawingTag;
  record.header = templateHeader;
  DrawingBody body;
  body.nameGrid.Fill(kEmptyName);
  body.nameList.Fill(kEmptyName);

  // Every end rounded; a line whose ends meet has no length.
  const std::size_t count = lines.size();
  std::vector<std::array<Point3, 2>> ends(count);
  std::vector<bool> kept(count, true);
  for (std::size_t k = 0; k < count; ++k) {
    const ModelPoint* source[2] = {&lines[k].a, &lines[k].b};
    for (int e = 0; e < 2; ++e) {
      const ModelPoint& p = *source[e];
      const double x = RoundEven((p.x - centre.x) * factor + place.x),
                   y = RoundEven((p.y - centre.y) * factor + place.y),
                   z = RoundEven((p.z - centre.z) * factor + place.z);
      if (!(std::abs(x) <= kSpaceLimit && std::abs(y) <= kSpaceLimit && std::abs(z) <= kSpaceLimit))
        return OutsideSpace{p};
      ends[k][std::size_t(e)] = {std::int16_t(x), std::int16_t(y), std::int16_t(z)};
    }
    if (ends[k][0] == ends[k][1]) kept[k] = false, ++result.counts.zeroLength;
  }
  // A line joining the same two points as an earlier one is dropped.
  {
    SeenTable<std::pair<std::uint64_t, std::uint64_t>, bool> joined(count);
    for (std::size_t k = 0; k < count; ++k)
      if (kept[k] && !joined.Insert(std::minmax(KeyOf(ends[k][0]), KeyOf(ends[k][1])), true).second)
        kept[k] = false, ++result.counts.duplicates;
  }
  result.counts.lines = int(std::count(kept.begin(), kept.end(), true));
  // Distinct points of the model against distinct places they round to: the
  // difference merged. A point always rounds to the same place, so each
  // place keeps the first end that came to it, and only the other points
  // that come to it are gathered and counted once each. The places a kept
  // line reaches, each counted at its first end, are the drawing's points.
  {
    auto point = [&](std::size_t end) {
      const ModelPoint& p = end % 2 ? lines[end / 2].b : lines[end / 2].a;
      return std::array<double, 3>{p.x, p.y, p.z};
    };
    SeenTable<std::uint64_t, std::size_t> first(2 * count);
    std::vector<bool> reached(2 * count);
    std::vector<std::pair<std::uint64_t, std::array<double, 3>>> others;
    for (std::size_t end = 0; end < 2 * count; ++end) {
      const std::uint64_t place = KeyOf(ends[end / 2][end % 2]);
      const auto [seen, fresh] = first.Insert(place, end);
      if (!fresh && point(*seen) != point(end)) others.push_back({place, point(end)});
      if (kept[end / 2] && !reached[*seen]) reached[*seen] = true, ++result.counts.points;
    }
    std::sort(others.begin(), others.end());
    for (std::size_t i = 0; i < others.size(); ++i)
      if (i == 0 || others[i] != others[i - 1]) ++result.counts.mergedPoints;
  }
  if (result.counts.lines > kFullAt) return TooManyLines{result.counts.lines};

  body.lines.reserve(std::size_t(result.counts.lines));
  body.points.reserve(2 * std::size_t(result.counts.lines));
  for (std::size_t k = 0; k < count; ++k) {
    if (!kept[k]) continue;
    const ModelLine& line = lines[k];
    int attribute = templateHeader.lineColour;
    if (const std::optional<int> named = AttributeOfName(line.colourName.Text()))
      attribute = *named;
    else if (line.colour)
      attribute = NearestAttribute(*line.colour, colours);
    const auto n = std::int16_t(body.lines.size());
    body.lines.push_back({{std::int16_t(2 * n + 1), std::int16_t(2 * n + 2)},
                          {std::int16_t(attribute), std::int16_t(line.style), 1, 0, 0}});
    for (const Point3& p : ends[k]) body.points.push_back(p);
  }

  // A new drawing as the template starts one, holding the lines.
  DrawingHeader& h = record.header;
  h.reserved = 0;
  h.reservedFour = {2, 2, 2, 2};
  h.anchor = h.position = Point3{};
  h.groupNumber = 1;
  h.hasImage = body.lines.empty() ? 0 : 1;
  record.lineCount = std::int16_t(body.lines.size());
  record.body = std::move(body);
  return result;
}

ImportOutcome ImportModel(const ModelShapes& shapes, const DrawingHeader& templateHeader, const ImportScale& scale) {
  if (shapes.curves.empty()) return ImportModel(shapes.lines, templateHeader, scale);
  const auto box = BoxAround(shapes);
  const double size =
      std::max({box->second.x - box->first.x, box->second.y - box->first.y, box->second.z - box->first.z});
  for (std::size_t level = 0;; ++level) {
    const bool last = level + 1 == std::size(kChordDivisions);
    const Division division{size * kChordTolerance, kChordDivisions[level]};
    std::size_t total = shapes.lines.size();
    for (const ModelCurve& curve : shapes.curves) {
      total += ChordCount(curve, division);
      if (total > std::size_t(kModelLinesMost)) break;
    }
    // Lines past what a reader gives are not made, at any division.
    if (total > std::size_t(kModelLinesMost)) {
      if (last) return TooManyLines{int(total)};
      continue;
    }
    std::vector<ModelLine> lines;
    lines.reserve(total);
    ImportCounts curveCounts;
    curveCounts.curves = int(shapes.curves.size());
    curveCounts.coarsened = level > 0;
    std::size_t taken = 0;
    for (const ModelCurve& curve : shapes.curves) {
      const std::size_t before = std::min(curve.after, shapes.lines.size());
      for (; taken < before; ++taken) lines.push_back(shapes.lines[taken]);
      const std::size_t first = lines.size();
      AppendChords(curve, division, lines);
      if (IsWholeTurn(curve)) {
        const int chords = int(lines.size() - first);
        curveCounts.leastChords = curveCounts.circles ? std::min(curveCounts.leastChords, chords) : chords;
        curveCounts.mostChords = std::max(curveCounts.mostChords, chords);
        ++curveCounts.circles;
      }
    }
    for (; taken < shapes.lines.size(); ++taken) lines.push_back(shapes.lines[taken]);
    ImportOutcome outcome = ImportModel(lines, templateHeader, scale);
    if (std::holds_alternative<TooManyLines>(outcome) && !last) continue;
    if (auto* drawing = std::get_if<ImportedDrawing>(&outcome)) {
      ImportCounts& c = drawing->counts;
      c.circles = curveCounts.circles;
      c.leastChords = curveCounts.leastChords;
      c.mostChords = curveCounts.mostChords;
      c.curves = curveCounts.curves;
      c.coarsened = curveCounts.coarsened;
    }
    return outcome;
  }
}

}  // namespace korvane
