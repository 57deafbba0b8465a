#pragma once
// The cursor cross: two one-pixel bars, captured once per entry into the
// drawing screen and combined with the screen by exclusive-or, so that
// drawing them twice leaves the screen as it was. Their centre pixel is never
// changed by the cross.
#include "program_state/program.h"

namespace korvane {

// Draws the two bars at the capture spot in the command column in the ink
// colour and keeps them as images.
void MakeCrossImages(platform::Display& screen, ViewState& view);

// Draws the cross at the cursor's projected position, unless it is too close
// to the drawing area's edge, and notes where it stands.
void DrawCross(Program& program);

// Removes the cross drawn last and puts back the pixel under its centre;
// nothing when a repaint has already taken the cross away (cursorDrawn 0).
void EraseCross(Program& program);

// The drawing screen shows the cross while it is active and the drawing not
// full: a full drawing's cursor projection is not kept up to date, so a cross
// drawn then would stand where the cursor is not.
bool CrossShown(const StateTable& state, const DrawingDatabase& drawing);
void DrawCrossWhenActive(Program& program);

}  // namespace korvane
