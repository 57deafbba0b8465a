#include "view/projection.h"

#include <algorithm>
#include <cmath>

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

void TakeWindowCopy(Program& program) {
  ViewState& v = program.view;
  for (int i = 1; i <= 4; ++i) v.windowCopy(i) = v.table(view::windowX1 + i - 1);
}

void SetDrawingWindow(Program& program, WindowSource source) {
  platform::Display& screen = program.Screen();
  screen.ResetWindow();
  SetViewport(screen, StoredBox(program.state, slot::drawBox));
  const ViewTable& t = program.view.table;
  const auto& c = program.view.windowCopy;
  const bool copy = source == WindowSource::WindowCopy;
  const double aspect = t(view::aspect);
  screen.SetWindow(copy ? c(1) : t(view::windowX1), (copy ? c(2) : t(view::windowY1)) * aspect,
                   copy ? c(3) : t(view::windowX2), (copy ? c(4) : t(view::windowY2)) * aspect);
}

void ProjectSpaceAxes(Program& program) {
  ViewState& v = program.view;
  for (int r = 1; r <= 3; ++r) {
    for (int end = 0; end < 2; ++end) {
      const Point3 p = Project(v.table, v.spaceAxes(r, 1 + 3 * end), v.spaceAxes(r, 2 + 3 * end),
                               v.spaceAxes(r, 3 + 3 * end));
      v.spaceAxesScreen(r, 1 + 3 * end) = p.x;
      v.spaceAxesScreen(r, 2 + 3 * end) = p.y;
      v.spaceAxesScreen(r, 3 + 3 * end) = p.z;
    }
  }
}

void RebuildProjections(Program& program) {
  DrawingDatabase& d = program.drawing;
  const Projector project(program.view.table);
  // Every line's ends lie among the points in use, as the drawing file and
  // every edit keep them, so one pass through those points projects them all
  // without going by the lines: the tables' records side by side, their
  // bound checked once for the whole pass.
  const int points = std::clamp(d.nextPoint - 1, 0, kPointCapacity);
  const int16_t* from = d.points.data();
  int16_t* to = d.screenPoints.data();
  for (int i = 0; i < points * kPointFields; i += kPointFields) {
    const Point3 p = project(from[i], from[i + 1], from[i + 2]);
    to[i] = p.x, to[i + 1] = p.y, to[i + 2] = p.z;
  }
}

void ProjectCursor(Program& program) {
  GraphicsCursor& c = program.cursor;
  c.anchorScreen = Project(program.view.table, c.anchor.x, c.anchor.y, c.anchor.z);
  c.screenPosition = Project(program.view.table, c.position.x, c.position.y, c.position.z);
}

void SetPresetView(Program& program, PresetView preset) {
  StateTable& s = program.state;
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
  ComputeViewCoefficients(program);
  ClearDrawingArea(program, WindowSource::ViewTable);
  ProjectSpaceAxes(program);
  DrawAxes(program);
  if (program.drawing.hasImage != 0) {
    RebuildProjections(program);
    DrawLines(program);
  }
}

}  // namespace korvane
