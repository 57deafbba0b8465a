#pragma once
// Repainting the drawing area: from the stored projected points (no
// projection computed), or after rebuilding them, with the line colour rule
// of the display mode.
#include "program_state/display_system.h"
#include "program_state/program.h"
#include "view/projection.h"

namespace korvane {

// The colour the drawing area is cleared to: the drawing's background in the
// colour modes, 0 in black and white, where any other background would be the
// ink itself and hide every line. The stored background is kept as chosen.
inline int AreaBackground(int displayMode, const StateTable& state) {
  return ColourScreen(displayMode) ? state(slot::backgroundColour) : 0;
}

// The drawing area as the viewport, filled with the background colour and
// framed in colour 0, the drawing window set; the cursor cross is gone.
void ClearDrawingArea(Program& program, WindowSource source = WindowSource::ViewTable);

// Line t between its stored screen points in `colour` with the dash pattern
// `style`, over what the screen shows.
inline void DrawStoredLine(platform::Display& screen, const DrawingDatabase& d, int t, int colour, int style) {
  const int a = d.lineEnds(t, 1), b = d.lineEnds(t, 2);
  screen.Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2), colour, style);
}

// The line colour rule: in the colour modes a line is drawn in its own
// colour, in the black-and-white modes in the ink colour; always with its
// style word. Made once for a pass over the lines, so that the display mode
// is read once.
class LineColours {
 public:
  LineColours(const DrawingDatabase& drawing, int displayMode, int inkColour)
      : drawing_(drawing), own_(ColourScreen(displayMode)), ink_(inkColour) {}
  int operator()(int t) const { return Of(drawing_.lineAttrs(t, 1)); }
  // The colour of a line whose stored colour is `stored`.
  int Of(int stored) const { return own_ ? stored : ink_; }

 private:
  const DrawingDatabase& drawing_;
  bool own_;
  int ink_;
};

// Line t by the line colour rule.
inline void DrawStoredLine(platform::Display& screen, const DrawingDatabase& d, const LineColours& colours, int t) {
  DrawStoredLine(screen, d, t, colours(t), d.lineAttrs(t, 2));
}

// Every line from its stored screen points, by the line colour rule.
void DrawLines(Program& program);

// How tall the axes stand: in the drawing area, or over the whole screen,
// where the same window spans more rows.
enum class AxesOver { DrawingArea, WholeScreen };

// The three space axes from their stored projection, solid in the ink
// colour, when they are shown.
void DrawAxes(platform::Display& screen, const StateTable& state, const ViewState& view,
              AxesOver over = AxesOver::DrawingArea);

// Clears the area, draws the axes when shown, then the lines.
void RedrawDrawing(Program& program);

// Rebuilds every projection and repaints, the cursor put back when the
// drawing screen is active and the drawing not full.
void FullRefresh(Program& program);

// EGA keeps the drawing screen on page 1 through a view over the whole
// screen and puts it back exactly; the other systems rebuild it afterwards.
inline bool WholeScreenViewKeepsScreen(int displayMode) { return DisplaySystemOf(displayMode).restoresSavedPage; }

// A view over the whole screen (FULL SCRN, DP B/W, PLAN VIEW, COLR BARS):
// the screen kept where the mode keeps it; the whole screen becomes the
// viewport, filled, with the drawing window spread over it.
void BeginWholeScreenView(Program& program, int fill);

// What goes back on the drawing area when the screen is rebuilt after a
// whole-screen view.
enum class AreaAfter {
  DrawingAndCursor,  // the repaint, and the cursor where the drawing screen shows it
  Drawing,           // the repaint alone: the caller's menu carries on without the cursor
  LinesOnly,         // the lines over the cleared area, without the axes
};

// Its end: the kept screen back exactly, or the frame and the drawing area
// rebuilt (the caller draws its command column again). Either way the
// drawing area is the viewport again, with the drawing screen's window.
// True when the kept screen came back.
bool EndWholeScreenView(Program& program, AreaAfter after);

// DP B/W: the whole drawing dark on a light background over the full screen
// until a key, then the screen as it was (mode 1) or rebuilt.
void BlackOnWhiteDisplay(Program& program);

}  // namespace korvane
