#include "exchange_formats/model_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace korvane {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double Length(const ModelPoint& p) { return std::hypot(p.x, p.y, p.z); }
ModelPoint Plus(const ModelPoint& a, const ModelPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
ModelPoint Times(const ModelPoint& a, double k) { return {a.x * k, a.y * k, a.z * k}; }

// The larger half-axis of the ellipse centre + u cos t + v sin t: u and v are
// conjugate half-diameters, so a^2 + b^2 = |u|^2 + |v|^2 and ab = |u x v|.
double LargerHalfAxis(const ModelArc& arc) {
  const ModelPoint& u = arc.u;
  const ModelPoint& v = arc.v;
  const double sum = u.x * u.x + u.y * u.y + u.z * u.z + v.x * v.x + v.y * v.y + v.z * v.z;
  const ModelPoint cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double product = Length(cross);
  return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * product * product))) / 2);
}

// The chords of an arc at a division: as many as keep each within the
// tolerance of the curve (the division of the parameter is even, so the
// farthest any chord gets is a (1 - cos(dt / 2)) for the larger half-axis
// a), from the least to the most a whole turn takes, in proportion to the sweep.
std::size_t ArcChords(const ModelArc& arc, const Division& division) {
  const double a = LargerHalfAxis(arc);
  // A curve within the tolerance of its centre takes the least.
  double perTurn = kLeastChordsPerTurn;
  if (division.tolerance < a) {
    const double step = 2 * std::acos(1 - division.tolerance / a);
    perTurn = step > 0 ? kTurn / step : division.mostPerTurn;
  }
  perTurn = std::clamp(std::ceil(perTurn), double(kLeastChordsPerTurn), double(division.mostPerTurn));
  const double turns = std::min(std::abs(arc.sweep) / kTurn, 1.0);
  return std::size_t(std::max(1.0, std::ceil(perTurn * turns - 1e-9)));
}

ModelPoint ArcPoint(const ModelArc& arc, double t) {
  return Plus(arc.centre, Plus(Times(arc.u, std::cos(t)), Times(arc.v, std::sin(t))));
}

// ---- splines -------------------------------------------------------------

bool UsableKnots(const ModelSpline& s) {
  const std::size_t n = s.control.size();
  if (s.degree < 1 || s.degree > 15 || n < std::size_t(s.degree) + 1 || s.knots.size() != n + std::size_t(s.degree) + 1)
    return false;
  if (!s.weights.empty() && s.weights.size() != n) return false;
  for (std::size_t i = 1; i < s.knots.size(); ++i)
    if (!(s.knots[i] >= s.knots[i - 1])) return false;
  for (const double w : s.weights)
    if (!(w > 0)) return false;
  return s.knots[n] > s.knots[std::size_t(s.degree)];
}

// The spline's point at t in the knot span [knots[span], knots[span + 1]),
// by de Boor's rule in homogeneous coordinates.
ModelPoint SplinePoint(const ModelSpline& s, std::size_t span, double t) {
  const std::size_t p = std::size_t(s.degree);
  std::array<std::array<double, 4>, 16> d{};
  for (std::size_t j = 0; j <= p; ++j) {
    const std::size_t i = span - p + j;
    const double w = s.weights.empty() ? 1 : s.weights[i];
    d[j] = {s.control[i].x * w, s.control[i].y * w, s.control[i].z * w, w};
  }
  for (std::size_t r = 1; r <= p; ++r)
    for (std::size_t j = p; j >= r; --j) {
      const std::size_t i = span - p + j;
      const double low = s.knots[i], high = s.knots[i + p + 1 - r];
      const double alpha = high > low ? (t - low) / (high - low) : 0;
      for (int c = 0; c < 4; ++c)
        d[j][std::size_t(c)] = (1 - alpha) * d[j - 1][std::size_t(c)] + alpha * d[j][std::size_t(c)];
    }
  const double w = d[p][3];
  return {d[p][0] / w, d[p][1] / w, d[p][2] / w};
}

double DistanceFromChord(const ModelPoint& p, const ModelPoint& a, const ModelPoint& b) {
  const ModelPoint ab{b.x - a.x, b.y - a.y, b.z - a.z}, ap{p.x - a.x, p.y - a.y, p.z - a.z};
  const double length = Length(ab);
  if (length == 0) return Length(ap);
  const ModelPoint cross{ab.y * ap.z - ab.z * ap.y, ab.z * ap.x - ab.x * ap.z, ab.x * ap.y - ab.y * ap.x};
  return Length(cross) / length;
}

// The chords a knot span takes: the fewest, doubling from one, whose every
// chord lies within the tolerance of the curve (checked at seven points
// along each, against three quarters of it, for the curve between them),
// at most as many as a whole circle takes: a span of a rational spline may
// turn a whole half circle or more.
std::size_t SpanChords(const ModelSpline& s, std::size_t span, const Division& division) {
  const double low = s.knots[span], high = s.knots[span + 1];
  const std::size_t most = std::size_t(division.mostPerTurn);
  std::size_t n = 1;
  for (; n < most; n *= 2) {
    bool within = true;
    for (std::size_t k = 0; k < n && within; ++k) {
      const double t0 = low + (high - low) * double(k) / double(n), t1 = low + (high - low) * double(k + 1) / double(n);
      const ModelPoint a = SplinePoint(s, span, t0), b = SplinePoint(s, span, t1);
      for (int eighth = 1; eighth < 8 && within; ++eighth)
        if (!(DistanceFromChord(SplinePoint(s, span, t0 + (t1 - t0) * eighth / 8), a, b) <= 0.75 * division.tolerance))
          within = false;
    }
    if (within) break;
  }
  return std::min(n, most);
}

// Calls `take(span, chords)` for each knot span of the spline with length.
template <typename Take>
void ForEachSpan(const ModelSpline& s, const Division& division, Take&& take) {
  const std::size_t p = std::size_t(s.degree), n = s.control.size();
  for (std::size_t span = p; span < n; ++span)
    if (s.knots[span + 1] > s.knots[span]) take(span, SpanChords(s, span, division));
}

std::size_t SplineChords(const ModelSpline& s, const Division& division) {
  if (!UsableKnots(s)) {
    const std::size_t points = s.fit.size() >= 2 ? s.fit.size() : s.control.size();
    return points >= 2 ? points - 1 : 0;
  }
  std::size_t chords = 0;
  ForEachSpan(s, division, [&](std::size_t, std::size_t n) { chords += n; });
  return chords;
}

}  // namespace

std::size_t ChordCount(const ModelCurve& curve, const Division& division) {
  if (const auto* arc = std::get_if<ModelArc>(&curve.shape)) return ArcChords(*arc, division);
  return SplineChords(std::get<ModelSpline>(curve.shape), division);
}

void AppendChords(const ModelCurve& curve, const Division& division, std::vector<ModelLine>& lines) {
  std::vector<ModelPoint> points;
  if (const auto* arc = std::get_if<ModelArc>(&curve.shape)) {
    const std::size_t n = ArcChords(*arc, division);
    for (std::size_t k = 0; k <= n; ++k)
      points.push_back(ArcPoint(*arc, arc->start + arc->sweep * double(k) / double(n)));
    // A whole turn ends where it began, to the last bit.
    if (IsWholeTurn(curve)) points.back() = points.front();
  } else {
    const ModelSpline& s = std::get<ModelSpline>(curve.shape);
    if (!UsableKnots(s)) {
      points = s.fit.size() >= 2 ? s.fit : s.control;
    } else {
      bool first = true;
      ForEachSpan(s, division, [&](std::size_t span, std::size_t n) {
        const double low = s.knots[span], high = s.knots[span + 1];
        for (std::size_t k = first ? 0 : 1; k <= n; ++k)
          points.push_back(SplinePoint(s, span, k == n ? high : low + (high - low) * double(k) / double(n)));
        first = false;
      });
    }
  }
  for (std::size_t k = 0; k + 1 < points.size(); ++k)
    lines.push_back({points[k], points[k + 1], curve.colourName, curve.colour, curve.style});
}

std::optional<std::pair<ModelPoint, ModelPoint>> BoxAround(const ModelShapes& shapes) {
  std::optional<std::pair<ModelPoint, ModelPoint>> box;
  auto add = [&box](const ModelPoint& low, const ModelPoint& high) {
    if (!box) {
      box = {low, high};
      return;
    }
    box->first = {std::min(box->first.x, low.x), std::min(box->first.y, low.y), std::min(box->first.z, low.z)};
    box->second = {std::max(box->second.x, high.x), std::max(box->second.y, high.y), std::max(box->second.z, high.z)};
  };
  for (const ModelLine& line : shapes.lines)
    for (const ModelPoint& p : {line.a, line.b}) add(p, p);
  for (const ModelCurve& curve : shapes.curves) {
    if (const auto* arc = std::get_if<ModelArc>(&curve.shape)) {
      // Each axis reaches at most the length of (u, v) along it from the centre.
      const ModelPoint reach{std::hypot(arc->u.x, arc->v.x), std::hypot(arc->u.y, arc->v.y),
                             std::hypot(arc->u.z, arc->v.z)};
      add({arc->centre.x - reach.x, arc->centre.y - reach.y, arc->centre.z - reach.z}, Plus(arc->centre, reach));
    } else {
      const ModelSpline& s = std::get<ModelSpline>(curve.shape);
      for (const ModelPoint& p : s.control) add(p, p);
      for (const ModelPoint& p : s.fit) add(p, p);
    }
  }
  return box;
}

bool IsWholeTurn(const ModelCurve& curve) {
  const auto* arc = std::get_if<ModelArc>(&curve.shape);
  return arc && std::abs(arc->sweep) >= kTurn * (1 - 1e-12);
}

}  // namespace korvane
