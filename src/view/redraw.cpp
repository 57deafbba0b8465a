#include "view/redraw.h"

#include <algorithm>
#include <memory>

#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"

namespace korvane {

void ClearDrawingArea(Program& program, WindowSource source) {
  platform::Display& screen = program.Screen();
  screen.ResetWindow();
  const int background = AreaBackground(program.session.displayMode, program.state);
  SetViewport(screen, StoredBox(program.state, slot::drawBox), background, 0);
  SetFlag(program.state, slot::cursorDrawn, false);
  SetDrawingWindow(program.Screen(), program.state, program.view, source);
}

namespace {

// A point beyond those mapped for a pass, mapped on its own: out of the
// loop over the lines, whose registers it would otherwise take.
[[gnu::noinline, gnu::cold]] platform::PixelPoint MapOnItsOwn(const platform::Display::LinePass& pass,
                                                              const DrawingDatabase& d, int p) {
  return pass.Map(d.screenPoints(p, 1), d.screenPoints(p, 2));
}

}  // namespace

void DrawLines(Program& program) {
  const LineColours colours(program.drawing, program.session.displayMode, program.view.inkColour);
  const DrawingDatabase& d = program.drawing;
  const platform::Display::LinePass pass = program.Screen().BeginLines();
  // The points in use mapped to their pixels first, in one pass; a line
  // ending beyond them, which no drawing the program opens has, maps its own.
  const int mapped = std::clamp<int>(d.nextPoint - 1, 0, kPointCapacity);
  std::unique_ptr<platform::PixelPoint[]> pixels(new platform::PixelPoint[size_t(mapped)]);
  pass.MapPoints(d.screenPoints.data(), size_t(mapped), kPointFields, pixels.get());
  const auto pixel = [&](int p) {
    return unsigned(p - 1) < unsigned(mapped) ? pixels[size_t(p - 1)] : MapOnItsOwn(pass, d, p);
  };
  // The tables' records side by side, their bound checked once for the pass.
  const int lines = std::clamp<int>(d.nextLine - 1, 0, kLineCapacity);
  const int16_t* ends = d.lineEnds.data();
  const int16_t* attrs = d.lineAttrs.data();
  for (int i = 0; i < lines; ++i, ends += kLineEndFields, attrs += kLineAttrFields) {
    const platform::PixelPoint from = pixel(ends[0]), to = pixel(ends[1]);
    // A line wholly beyond one edge, a quarter of those a plan view's
    // quarter draws, costs no call and no ink.
    if (pass.ShowsNothing(from, to)) continue;
    pass.Line(from, to, pass.Ink(colours.Of(attrs[0]), attrs[1]));
  }
}

void DrawAxes(platform::Display& screen, const StateTable& state, const ViewState& view, AxesOver over) {
  if (CodeOf<AxesShown>(state) != AxesShown::On) return;
  // Over the whole screen the same window spans more rows; the axes are
  // stretched to meet the screen's edges as the lines do.
  const double stretch = over == AxesOver::WholeScreen ? 1.03 : 1.0;
  const AxisTable& a = view.spaceAxesScreen;
  for (int r = 1; r <= 3; ++r) screen.Line(a(r, 1), stretch * a(r, 2), a(r, 4), stretch * a(r, 5), view.inkColour);
}

void RedrawDrawing(Program& program) {
  ClearDrawingArea(program);
  DrawAxes(program.Screen(), program.state, program.view);
  if (program.drawing.hasImage != 0) DrawLines(program);
}

namespace {

// The cursor projected anew and its cross, where the drawing screen shows it.
void ShowCursorWhenActive(Program& program) {
  if (CrossShown(program.state, program.drawing)) {
    ProjectCursor(program.cursor, program.view.table);
    DrawCross(program);
  }
}

}  // namespace

void FullRefresh(Program& program) {
  ClearStatusLine(program.Screen());
  ClearDrawingArea(program, WindowSource::WindowCopy);
  ProjectSpaceAxes(program.view);
  DrawAxes(program.Screen(), program.state, program.view);
  if (program.drawing.hasImage == 1) {
    RebuildProjections(program.drawing, program.view.table);
    DrawLines(program);
  }
  ShowCursorWhenActive(program);
}

void BeginWholeScreenView(Program& program, int fill) {
  platform::Display& screen = program.Screen();
  if (WholeScreenViewKeepsScreen(program.session.displayMode)) screen.CopyPage(0, 1);
  screen.ResetWindow();
  SetViewport(screen, WholeScreen(screen), fill, 0);
  const auto& c = program.view.windowCopy;
  const double aspect = program.view.table(view::aspect);
  screen.SetWindow(c(1), c(2) * aspect, c(3), c(4) * aspect);
}

bool EndWholeScreenView(Program& program, AreaAfter after) {
  platform::Display& screen = program.Screen();
  if (WholeScreenViewKeepsScreen(program.session.displayMode)) {
    screen.CopyPage(1, 0);
    SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::WindowCopy);
    return true;
  }
  screen.Clear();
  DrawFrame(program.Screen(), program.session.displayMode);
  switch (after) {
    case AreaAfter::DrawingAndCursor:
      RedrawDrawing(program);
      ShowCursorWhenActive(program);
      break;
    case AreaAfter::Drawing: RedrawDrawing(program); break;
    case AreaAfter::LinesOnly:
      ClearDrawingArea(program, WindowSource::WindowCopy);
      DrawLines(program);
      break;
  }
  return false;
}

void BlackOnWhiteDisplay(Program& program) {
  const int mode = program.session.displayMode;
  // Attribute 15 shows colour number 7, light grey, behind the dark lines.
  if (ColourScreen(mode)) SetAttribute(program.Screen(), 15, program.view.paletteValues(8));
  BeginWholeScreenView(program, BlackAndWhiteScreen(mode) ? 1 : 15);
  const DrawingDatabase& d = program.drawing;
  for (int i = 1; i < d.nextLine; ++i) DrawStoredLine(program.Screen(), d, i, 0, d.lineAttrs(i, 2));
  WaitKey(program.pc, program.state);
  if (ColourScreen(mode))
    SetAttribute(program.Screen(), 15, program.view.paletteValues(program.view.paletteMap(15) + 1));
  EndWholeScreenView(program, AreaAfter::DrawingAndCursor);
}

}  // namespace korvane
