#pragma once
// A PC standing on the drawing screen of a display mode, a new drawing
// opened from the default template, with a few lines and the labels of the
// editing sub-menus: what an editing command meets when the image menu calls it.
#include <initializer_list>
#include <set>
#include <vector>

#include "edit/edit_command.h"
#include "support/drawing_harness.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane::testing {

struct LineOf {
  Point3 a, b;
  int16_t colour = 15;
  int16_t style = -1;
};

class EditHarness : public DrawingHarness {
 public:
  EditHarness(int displayMode, const std::string& keys, std::initializer_list<LineOf> lines = {})
      : DrawingHarness(displayMode, keys) {
    Program& p = program();
    StateTable& s = p.state;
    // Where the editing tests' drawing differs from a new one: saved on C:,
    // the axes hidden, every attribute on the colour number of its own.
    p.session.drawingDirectory = "C:";
    s(slot::axesShown) = 1;
    for (int c = 1; c <= 15; ++c) p.view.paletteMap(c) = int16_t(c);
    ApplyDrawingPalette(p.Screen(), p.session.displayMode, p.view);
    FillEditLabels(p.labels);
    for (const LineOf& l : lines) {
      s(slot::lineColour) = l.colour;
      s(slot::lineStyle) = l.style;
      AddLine(p.drawing, s, l.a, l.b, {}, {});
    }
    s(slot::lineColour) = 15, s(slot::lineStyle) = -1;
    FullRefresh(p);
    // The tests count the drawing area's pixels: the cursor cross is not among them.
    EraseCross(p);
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
      for (int x = s(slot::drawLeft) + 1; x < s(slot::drawRight); ++x)
        area.push_back(pixels[y * screen().Info().width + x]);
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
