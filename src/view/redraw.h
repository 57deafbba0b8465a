#pragma once
// Repainting the drawing area: from the stored projected points (no
// projection computed), or after rebuilding them, with the line colour rule
// of the display mode.
#include "view/projection.h"
#include "workspace/display_system.h"
#include "workspace/program.h"

namespace korvane {

// The colour the drawing area is cleared to: the drawing's background in the
// colour modes, 0 in black and white, where any other background would be the
// ink itself and hide every line. The stored background is kept as chosen.
inline int AreaBackground(const Program& program) {
  return ColourScreen(program.session.displayMode) ? program.state(slot::backgroundColour) : 0;
}

// The drawing area as the viewport, filled with the background colour and
// framed in colour 0, the drawing window set; the cursor cross is gone.
void ClearDrawingArea(Program& program, WindowSource source = WindowSource::ViewTable);

// Every line from its stored screen points: in the colour modes in its own
// colour, in the black-and-white modes in the ink colour; always with its style word.
void DrawLines(Program& program);

// Clears the area, draws the axes when shown, then the lines.
void RedrawDrawing(Program& program);

// Rebuilds every projection and repaints, the cursor put back when the
// drawing screen is active and the drawing not full.
void FullRefresh(Program& program);

// EGA keeps the drawing screen on page 1 through a view over the whole
// screen and puts it back exactly; the other systems rebuild it afterwards.
inline bool WholeScreenViewKeepsScreen(int displayMode) { return DisplaySystemOf(displayMode).restoresSavedPage; }

// A view of the drawing over the whole screen: the screen kept where the mode
// keeps it; the whole screen becomes the viewport, filled, with the drawing
// window spread over it.
void BeginWholeScreenView(Program& program, int fill);
// Its end: the kept screen back exactly, or the frame and the drawing area
// rebuilt (the caller draws its command column again).
void EndWholeScreenView(Program& program);

// DP B/W: the whole drawing dark on a light background over the full screen
// until a key, then the screen as it was (mode 1) or rebuilt.
void BlackOnWhiteDisplay(Program& program);

}  // namespace korvane
