#include "view/redraw.h"

#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/screen_layout.h"

namespace korvane {

void ClearDrawingArea(Program& program, WindowSource source) {
  platform::Display& screen = program.Screen();
  const StateTable& s = program.state;
  screen.ResetWindow();
  screen.SetViewport(s(slot::drawLeft), s(slot::drawTop), s(slot::drawRight), s(slot::drawBottom),
                     AreaBackground(program), 0);
  program.state(slot::cursorDrawn) = 0;
  SetDrawingWindow(program, source);
}

void DrawLines(Program& program) {
  const DrawingDatabase& d = program.drawing;
  platform::Display& screen = program.Screen();
  const bool ownColours = ColourScreen(program.session.displayMode);
  const int ink = program.view.inkColour;
  for (int i = 1; i < d.nextLine; ++i) {
    const int a = d.lineEnds(i, 1), b = d.lineEnds(i, 2);
    screen.Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2),
                ownColours ? d.lineAttrs(i, 1) : ink, d.lineAttrs(i, 2));
  }
}

namespace {
void DrawAxes(Program& program, double yFactor) {
  const AxisTable& a = program.view.spaceAxesScreen;
  for (int r = 1; r <= 3; ++r)
    program.Screen().Line(a(r, 1), yFactor * a(r, 2), a(r, 4), yFactor * a(r, 5), program.view.inkColour);
}
}  // namespace

void RedrawDrawing(Program& program) {
  ClearDrawingArea(program);
  if (program.state(slot::axesShown) == 2) DrawAxes(program, 1.0);
  if (program.drawing.hasImage != 0) DrawLines(program);
}

namespace {

// The cursor projected anew and its cross, where the drawing screen shows it.
void ShowCursorWhenActive(Program& program) {
  if (CrossShown(program)) {
    ProjectCursor(program);
    DrawCross(program);
  }
}

}  // namespace

void FullRefresh(Program& program) {
  ClearStatusLine(program);
  ClearDrawingArea(program, WindowSource::WindowCopy);
  ProjectSpaceAxes(program, program.view.inkColour);
  if (program.drawing.hasImage == 1) {
    RebuildProjections(program);
    DrawLines(program);
  }
  ShowCursorWhenActive(program);
}

void BeginWholeScreenView(Program& program, int fill) {
  platform::Display& screen = program.Screen();
  if (WholeScreenViewKeepsScreen(program.session.displayMode)) screen.CopyPage(0, 1);
  screen.ResetWindow();
  screen.SetViewport(0, 0, screen.Info().width - 1, screen.Info().height - 1, fill, 0);
  const auto& c = program.view.windowCopy;
  const double aspect = program.view.table(view::aspect);
  screen.SetWindow(c(1), c(2) * aspect, c(3), c(4) * aspect);
}

void EndWholeScreenView(Program& program) {
  platform::Display& screen = program.Screen();
  if (WholeScreenViewKeepsScreen(program.session.displayMode)) {
    screen.CopyPage(1, 0);
    return;
  }
  screen.Clear();
  DrawFrame(program);
  RedrawDrawing(program);
  ShowCursorWhenActive(program);
}

void BlackOnWhiteDisplay(Program& program) {
  const int mode = program.session.displayMode;
  // Attribute 15 shows colour number 7, light grey, behind the dark lines.
  if (ColourScreen(mode)) SetAttribute(program, 15, program.view.paletteValues(8));
  BeginWholeScreenView(program, BlackAndWhiteScreen(mode) ? 1 : 15);
  const DrawingDatabase& d = program.drawing;
  for (int i = 1; i < d.nextLine; ++i) {
    const int a = d.lineEnds(i, 1), b = d.lineEnds(i, 2);
    program.Screen().Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2), 0,
                          d.lineAttrs(i, 2));
  }
  WaitKey(program.pc, program.state);
  if (ColourScreen(mode)) SetAttribute(program, 15, program.view.paletteValues(program.view.paletteMap(15) + 1));
  EndWholeScreenView(program);
}

}  // namespace korvane
