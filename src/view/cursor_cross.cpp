#include "view/cursor_cross.h"

#include <algorithm>

#include "view/screen_area.h"

namespace korvane {
namespace {
constexpr int kCaptureLeft = 590;  // x of the capture spot, inside the command column
constexpr int kArm = 5;            // reach of the horizontal bar either side of the centre

// Runs `draw` in pixel coordinates of the viewport, then returns to the drawing window.
template <typename Draw>
void InPixels(platform::Display& screen, Draw&& draw) {
  const ScopedViewport pixels(screen, ViewportOf(screen));
  draw();
}
}  // namespace

void MakeCrossImages(platform::Display& screen, ViewState& view) {
  const int h = view.cross.reach, x0 = kCaptureLeft, y0 = view.cross.captureTop;
  const int ink = view.inkColour;
  const ScopedViewport whole(screen, WholeScreen(screen));
  screen.Line(x0 + kArm, y0, x0 + kArm, y0 + 2 * h, ink);
  screen.Line(x0, y0 + h, x0 + 2 * kArm, y0 + h, ink);
  screen.Plot(x0 + kArm, y0 + h, 0);
  view.crossVertical = screen.Capture(x0 + kArm, y0, x0 + kArm, y0 + 2 * h);
  view.crossHorizontal = screen.Capture(x0, y0 + h, x0 + 2 * kArm, y0 + h);
}

void DrawCross(Program& program) {
  platform::Display& screen = program.Screen();
  GraphicsCursor& c = program.cursor;
  StateTable& s = program.state;
  const int x = c.screenPosition.x, y = c.screenPosition.y;
  int under = screen.PixelAt(x, y);
  if (under < 0) under = 0;
  screen.Plot(x, y, under);
  const auto pixel = screen.MapToPixel(x, y);
  c.crossColumn = int(std::clamp<int64_t>(pixel[0], -32768, 32767));
  c.crossRow = int(std::clamp<int64_t>(pixel[1], -32768, 32767));
  c.crossLeft = c.crossColumn - kArm;
  c.crossTop = c.crossRow - program.view.cross.reach;
  c.crossVisible =
      c.crossLeft > s(slot::drawLeft) - 2 && c.crossTop > s(slot::drawTop) - program.view.cross.marginTop &&
      c.crossColumn < s(slot::drawRight) - 5 && c.crossRow < s(slot::drawBottom) - program.view.cross.marginBottom;
  if (c.crossVisible)
    InPixels(screen, [&] {
      screen.PutXor(c.crossLeft, c.crossRow, program.view.crossHorizontal);
      screen.PutXor(c.crossColumn, c.crossTop, program.view.crossVertical);
    });
  s(slot::cursorScreenX) = int16_t(x);
  s(slot::cursorScreenY) = int16_t(y);
  s(slot::underCursorColour) = int16_t(under);
  SetFlag(s, slot::cursorDrawn, true);
}

void EraseCross(Program& program) {
  platform::Display& screen = program.Screen();
  const GraphicsCursor& c = program.cursor;
  StateTable& s = program.state;
  // A repaint since the cross was drawn took it away with the rest of the
  // area; the bars put back now would stand on the new picture, and the old
  // centre colour would overwrite whatever was drawn there since.
  if (!IsSet(s, slot::cursorDrawn)) return;
  if (c.crossVisible)
    InPixels(screen, [&] {
      screen.PutXor(c.crossLeft, c.crossRow, program.view.crossHorizontal);
      screen.PutXor(c.crossColumn, c.crossTop, program.view.crossVertical);
    });
  screen.Plot(s(slot::cursorScreenX), s(slot::cursorScreenY), s(slot::underCursorColour));
  SetFlag(s, slot::cursorDrawn, false);
}

bool CrossShown(const StateTable& state, const DrawingDatabase& drawing) {
  return CodeOf<ScreenActive>(state) == ScreenActive::ShowsCursor && drawing.nextLine <= kFullAt;
}

void DrawCrossWhenActive(Program& program) {
  if (CrossShown(program.state, program.drawing)) DrawCross(program);
}

}  // namespace korvane
