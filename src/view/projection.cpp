#include "view/projection.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/avx2_clone.h"
#include "view/redraw.h"
#include "view/screen_area.h"

namespace korvane {

void ComputeViewCoefficients(ViewTable& t, int turnAngle, int tipAngle) {
  const float a = float(turnAngle) * t(view::degToRad);
  const float b = float(tipAngle) * t(view::degToRad);
  t(view::m11) = std::cos(a);
  t(view::m12) = 0.0f;
  t(view::m13) = -std::sin(a);
  t(view::m21) = -std::sin(b) * std::sin(a);
  t(view::m22) = std::cos(b);
  t(view::m23) = t(view::m11) * -std::sin(b);
  t(view::m31) = t(view::m22) * std::sin(a);
  t(view::m32) = std::sin(b);
  t(view::m33) = t(view::m22) * t(view::m11);
}

Projector::Projector(const ViewTable& t)
    : m11_(t(view::m11)),
      m13_(t(view::m13)),
      m21_(t(view::m21)),
      m22_(t(view::m22)),
      m23_(t(view::m23)),
      m31_(t(view::m31)),
      m32_(t(view::m32)),
      m33_(t(view::m33)) {}

KORVANE_AVX2_CLONE void Projector::ProjectAll(const int16_t* from, int16_t* to, int count) const {
  int n = 0;
#if defined(__SSE2__)
  // Two points side by side, each lane's sums in the order of one point
  // alone. Added to 1.5 * 2^52 a sum comes out rounded, and its low 32 bits
  // are then the whole number itself; packing to 16 bits holds it at the limits.
  const __m128d c11 = _mm_set1_pd(m11_), c13 = _mm_set1_pd(m13_), c21 = _mm_set1_pd(m21_), c22 = _mm_set1_pd(m22_),
                c23 = _mm_set1_pd(m23_), c31 = _mm_set1_pd(m31_), c32 = _mm_set1_pd(m32_), c33 = _mm_set1_pd(m33_),
                shift = _mm_set1_pd(6755399441055744.0);
  const auto pair = [](int16_t a, int16_t b) { return _mm_cvtepi32_pd(_mm_setr_epi32(a, b, 0, 0)); };
  const auto whole = [&](__m128d sum) {  // the two whole numbers in the low lanes
    return _mm_shuffle_epi32(_mm_castpd_si128(_mm_add_pd(sum, shift)), _MM_SHUFFLE(3, 1, 2, 0));
  };
  for (; n + 1 < count; n += 2, from += 6, to += 6) {
    const __m128d X = pair(from[0], from[3]), Y = pair(from[1], from[4]), Z = pair(from[2], from[5]);
    const __m128i x = whole(_mm_add_pd(_mm_mul_pd(X, c11), _mm_mul_pd(Z, c13)));
    const __m128i y = whole(_mm_add_pd(_mm_add_pd(_mm_mul_pd(X, c21), _mm_mul_pd(Y, c22)), _mm_mul_pd(Z, c23)));
    const __m128i z = whole(_mm_add_pd(_mm_add_pd(_mm_mul_pd(X, c31), _mm_mul_pd(Y, c32)), _mm_mul_pd(Z, c33)));
    // x0 y0 x1 y1 z0 z1 as 16-bit numbers.
    alignas(16) int16_t packed[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(packed), _mm_packs_epi32(_mm_unpacklo_epi32(x, y), z));
    to[0] = packed[0], to[1] = packed[1], to[2] = packed[4];
    to[3] = packed[2], to[4] = packed[3], to[5] = packed[5];
  }
#endif
  for (; n < count; ++n, from += 3, to += 3) {
    const Point3 p = (*this)(from[0], from[1], from[2]);
    to[0] = p.x, to[1] = p.y, to[2] = p.z;
  }
}

void TakeWindowCopy(ViewState& v) {
  for (int i = 1; i <= 4; ++i) v.windowCopy(i) = v.table(view::windowX1 + i - 1);
}

void SetDrawingWindow(platform::Display& screen, const StateTable& state, const ViewState& view, WindowSource source) {
  screen.ResetWindow();
  SetViewport(screen, StoredBox(state, slot::drawBox));
  const ViewTable& t = view.table;
  const auto& c = view.windowCopy;
  const bool copy = source == WindowSource::WindowCopy;
  const double aspect = t(view::aspect);
  screen.SetWindow(copy ? c(1) : t(view::windowX1), (copy ? c(2) : t(view::windowY1)) * aspect,
                   copy ? c(3) : t(view::windowX2), (copy ? c(4) : t(view::windowY2)) * aspect);
}

void ProjectSpaceAxes(ViewState& v) {
  for (int r = 1; r <= 3; ++r) {
    for (int end = 0; end < 2; ++end) {
      const Point3 p =
          Project(v.table, v.spaceAxes(r, 1 + 3 * end), v.spaceAxes(r, 2 + 3 * end), v.spaceAxes(r, 3 + 3 * end));
      v.spaceAxesScreen(r, 1 + 3 * end) = p.x;
      v.spaceAxesScreen(r, 2 + 3 * end) = p.y;
      v.spaceAxesScreen(r, 3 + 3 * end) = p.z;
    }
  }
}

void RebuildProjections(DrawingDatabase& d, const ViewTable& table) {
  const Projector project(table);
  // Every line's ends lie among the points in use, as the drawing file and
  // every edit keep them, so one pass through those points projects them all
  // without going by the lines: the tables' records side by side, their
  // bound checked once for the whole pass.
  project.ProjectAll(d.points.data(), d.screenPoints.data(), std::clamp(d.nextPoint - 1, 0, kPointCapacity));
}

void ProjectCursor(GraphicsCursor& c, const ViewTable& table) {
  c.anchorScreen = Project(table, c.anchor.x, c.anchor.y, c.anchor.z);
  c.screenPosition = Project(table, c.position.x, c.position.y, c.position.z);
}

void TakePresetAngles(StateTable& s, PresetView preset) {
  switch (preset) {
    case PresetView::Saved:
      s(slot::turnAngle) = s(slot::savedTurnAngle);
      s(slot::tipAngle) = s(slot::savedTipAngle);
      break;
    case PresetView::LeftSide: s(slot::turnAngle) = 270, s(slot::tipAngle) = 0; break;
    case PresetView::RightSide: s(slot::turnAngle) = 90, s(slot::tipAngle) = 0; break;
    case PresetView::Top: s(slot::turnAngle) = 0, s(slot::tipAngle) = 90; break;
    case PresetView::Front: s(slot::turnAngle) = 0, s(slot::tipAngle) = 0; break;
  }
}

void SetPresetView(Program& program, PresetView preset) {
  TakePresetAngles(program.state, preset);
  ComputeViewCoefficients(program);
  ClearDrawingArea(program, WindowSource::ViewTable);
  ProjectSpaceAxes(program.view);
  DrawAxes(program.Screen(), program.state, program.view);
  if (program.drawing.hasImage != 0) {
    RebuildProjections(program.drawing, program.view.table);
    DrawLines(program);
  }
}

}  // namespace korvane
