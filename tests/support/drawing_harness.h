#pragma once
// A harness whose program stands on the drawing screen with a new, empty
// drawing started from the default template.
#include <array>
#include <set>

#include "drawing/drawing_screen.h"
#include "native_formats/template_file.h"
#include "support/harness.h"
#include "ui/screen_loop.h"

namespace korvane::testing {

using Window = std::array<float, 4>;  // x1, y1, x2, y2

// The view table's window.
inline Window WindowOf(const Program& p) {
  const ViewTable& t = p.view.table;
  return {t(view::windowX1), t(view::windowY1), t(view::windowX2), t(view::windowY2)};
}

class DrawingHarness : public Harness {
 public:
  DrawingHarness(int displayMode, const std::string& keys, const std::string& trace = "") : Harness(keys, trace) {
    WriteTemplate(files(), "C:KORVANE.TMP", DefaultTemplate());
    program().session.displayMode = int16_t(displayMode);
    program().session.drawingName = "TEST";
    program().session.errorContext = 2;
    DrawingScreenEntry(program(), "KORVANE.TMP");
    program().state(slot::screenActive) = 2;
  }

  // The attributes inside the drawing area.
  std::set<int> ColoursInDrawingArea() {
    const StateTable& s = program().state;
    const platform::Display& shown = screen();
    const uint8_t* pixels = shown.VisiblePixels();
    std::set<int> colours;
    for (int y = s(slot::drawTop); y <= s(slot::drawBottom); ++y)
      for (int x = s(slot::drawLeft); x <= s(slot::drawRight); ++x) colours.insert(pixels[y * shown.Info().width + x]);
    return colours;
  }

  // Runs the drawing screen from `start` as the program's loop does, until the
  // keys run out; the way out to the title screen ends the run there.
  void Run(Place start = Place::ImageMenu) {
    ScreenLoop loop;
    RegisterDrawingScreens(loop);
    loop.Register(Place::TitleScreen, [](Program&) { return Place::End; });
    try {
      // A failure is the test's to see, not the error handler's.
      loop.Run(program(), start, [](Program&, const platform::ProgramError&) -> Place { throw; });
    } catch (const platform::ProgramEnd&) {
    }
  }
};

}  // namespace korvane::testing
