#pragma once
// A PC standing on the drawing screen of a display mode, with a drawing of
// a few lines and the labels of the editing sub-menus: what an editing
// command meets when the image menu calls it.
#include <initializer_list>
#include <set>
#include <vector>

#include "edit/edit_command.h"
#include "support/harness.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane::testing {

struct LineOf {
  Point3 a, b;
  int16_t colour = 15;
  int16_t style = -1;
};

class EditHarness : public Harness {
 public:
  EditHarness(int displayMode, const std::string& keys, std::initializer_list<LineOf> lines = {}) : Harness(keys) {
    Program& p = program();
    p.session.displayMode = int16_t(displayMode);
    p.session.drawingName = "TEST";
    p.session.drawingDirectory = "C:";
    SetUpDrawingScreen(p);
    ViewState& v = p.view;
    v.table(view::degToRad) = kDegreesToRadians;
    v.table(view::scaleFactor) = 0.90f;
    const float window[4] = {-3000, -3000, 3000, 3000};
    for (int i = 0; i < 4; ++i) v.table(view::windowX1 + i) = v.windowCopy(i + 1) = window[i];
    for (int k = 1; k <= 3; ++k) v.spaceAxes(k, k) = -5000, v.spaceAxes(k, k + 3) = 5000;
    for (int c = 1; c <= 15; ++c) v.paletteMap(c) = int16_t(c);
    FillPaletteValues(displayMode, v.paletteValues);
    ApplyDrawingPalette(p);
    StateTable& s = p.state;
    s(slot::turnAngle) = s(slot::savedTurnAngle) = 30;
    s(slot::tipAngle) = s(slot::savedTipAngle) = 20;
    s(slot::axesShown) = 1, s(slot::lineStyle) = -1, s(slot::moveUnit) = 200, s(slot::scaleAxis) = 1;
    s(slot::selectionState) = 1, s(slot::screenActive) = 2;
    ComputeViewCoefficients(p);
    FillEditLabels(p.labels);
    for (const LineOf& l : lines) {
      s(slot::lineColour) = l.colour;
      s(slot::lineStyle) = l.style;
      AddLine(p.drawing, s, l.a, l.b, {}, {});
    }
    s(slot::lineColour) = 15, s(slot::lineStyle) = -1;
    FullRefresh(p);
  }

  // Runs `command` until the keys run out.
  template <typename F>
  void RunUntilKeysEnd(F command) {
    try {
      command(program());
    } catch (const platform::ProgramEnd&) {
    }
  }

  Point3 PointAt(int n) const {
    const DrawingDatabase& d = const_cast<EditHarness*>(this)->program().drawing;
    return {d.points(n, 1), d.points(n, 2), d.points(n, 3)};
  }

  // The attributes of the drawing area's pixels, inside its frame, one by one.
  std::vector<int> DrawingAreaPixels() {
    const StateTable& s = program().state;
    const uint8_t* pixels = screen().VisiblePixels();
    std::vector<int> area;
    for (int y = s(slot::drawTop) + 1; y < s(slot::drawBottom); ++y)
      for (int x = s(slot::drawLeft) + 1; x < s(slot::drawRight); ++x) area.push_back(pixels[y * screen().Info().width + x]);
    return area;
  }
  std::set<int> ColoursInDrawingArea() {
    const std::vector<int> area = DrawingAreaPixels();
    return {area.begin(), area.end()};
  }
  int LitPixelsInDrawingArea() {
    int lit = 0;
    for (int pixel : DrawingAreaPixels()) lit += pixel != program().state(slot::backgroundColour);
    return lit;
  }
};

}  // namespace korvane::testing
