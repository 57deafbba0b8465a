/*
 * Runs the key loop of pan and zoom. Each key goes to StepPanZoom with the window and level read
 * from the view state, and the answer is carried out here. Take stores a changed window and level
 * in the view state before Repaint draws from it. The drawing screen's windowCopy is left behind
 * during the loop and catches up after Esc.
 */
#include "view/pan_zoom.h"

#include <string>

#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

// Just past the panel's "ZmLevel:", whose eight characters fill columns 70 to 77 of row 23.
constexpr int kLevelRow = 23, kLevelColumn = 78;

// The key panel: where each line of it stands and in which colour.
constexpr struct {
  int row, column, colour;
  const char* text;
} kPanel[] = {
    {3, 70, 14, "PAN-ZOOM"},  {4, 70, 14, "R"},         {6, 70, 14, "PAN KEYS:"}, {7, 70, 14, "\x18"},
    {8, 70, 14, "\x19"},      {9, 70, 14, "\x1b"},      {10, 70, 14, "\x1a"},     {11, 70, 14, "\x18\x1b"},
    {12, 70, 14, "\x18\x1a"}, {13, 70, 14, "\x19\x1b"}, {14, 70, 14, "\x19\x1a"}, {16, 70, 14, "ZOOM KEYS:"},
    {17, 70, 14, "+"},        {18, 70, 14, "-"},        {19, 70, 14, "1"},        {20, 70, 14, "2-8"},
    {23, 70, 14, "ZmLevel:"}, {4, 73, 15, "Reset"},     {7, 73, 15, "Up"},        {8, 73, 15, "Down"},
    {9, 73, 15, "Left"},      {10, 73, 15, "Right"},    {11, 73, 15, "Home"},     {12, 73, 15, "PgUp"},
    {13, 73, 15, "End"},      {14, 73, 15, "PgDn"},     {17, 73, 15, "In"},       {18, 73, 15, "Out"},
    {19, 73, 15, "Normal"},   {20, 74, 15, "Jump to"},  {21, 74, 15, "level"},
};

PanZoomWindow WindowOf(const ViewTable& t) {
  return {t(view::windowX1), t(view::windowY1), t(view::windowX2), t(view::windowY2)};
}

class PanZoomMode {
 public:
  PanZoomMode(Program& program, PanZoomCaller caller)
      : p_(program),
        panel_(caller == PanZoomCaller::KeyPanel),
        previous_(program.view.zoomLevel),
        rubber_(program.state(slot::rubberColour)) {}

  void Run();

 private:
  void ShowPanel();
  void ShowLevel() {
    if (panel_) p_.Screen().PrintAt(kLevelRow, kLevelColumn, platform::FormatNumber(ShownZoomLevel(p_.view.zoomLevel)));
  }
  void Take(const PanZoomView& view);
  void Repaint();

  Program& p_;
  const bool panel_;
  int previous_;  // the level the window was last zoomed to
  const int rubber_;
};

void PanZoomMode::ShowPanel() {
  ClearBox(p_.Screen(), StoredBox(p_.state, slot::barBox));
  for (const auto& line : kPanel) {
    DrawingTextColour(p_.Screen(), p_.session.displayMode, line.colour);
    p_.Screen().PrintAt(line.row, line.column, line.text);
  }
  // ShowLevel sets no colour of its own, so the number takes the one left by the table's last
  // entry, 15.
  ShowLevel();
}

void PanZoomMode::Take(const PanZoomView& view) {
  ViewTable& t = p_.view.table;
  // Narrowing is harmless here: StepPanZoom has already tested the window in single precision and
  // refused one that collapses or overflows.
  t(view::windowX1) = float(view.window.x1);
  t(view::windowY1) = float(view.window.y1);
  t(view::windowX2) = float(view.window.x2);
  t(view::windowY2) = float(view.window.y2);
  p_.view.zoomLevel = int16_t(view.level);
  // A pan hands back the old value, a zoom the new level. From level 8, "+" gives (7 - 8) * 375 =
  // -375 a side, so 3000 becomes 2625.
  previous_ = view.previous;
  Repaint();
}

// No EraseCross is needed first, as clearing the area also resets cursorDrawn. The cursor's
// projected points still hold, because only the window has changed.
void PanZoomMode::Repaint() {
  RedrawDrawing(p_);
  if (!CrossShown(p_.state, p_.drawing)) return;
  const GraphicsCursor& c = p_.cursor;
  // The band must go down before the cross, which is combined with the screen by exclusive-or: a
  // line drawn over it later would spoil its removal.
  if (CodeOf<CursorMode>(p_.state) == CursorMode::DrawLines)
    p_.Screen().Line(c.anchorScreen.x, c.anchorScreen.y, c.screenPosition.x, c.screenPosition.y, rubber_,
                     p_.state(slot::lineStyle));
  DrawCross(p_);
}

void PanZoomMode::Run() {
  ClearStatusLine(p_.Screen());
  if (panel_) ShowPanel();
  p_.Screen().PrintAt(1, 1, "Pan and Zoom control active. ESC to exit.");
  for (bool ended = false; !ended;) {
    SetFlag(p_.state, slot::messagePending, false);
    const platform::Key key = WaitKey(p_.pc, p_.state);
    const PanZoomStep step = StepPanZoom({WindowOf(p_.view.table), p_.view.zoomLevel, previous_}, key);
    switch (step.outcome) {
      case PanZoomOutcome::Ignored: break;
      case PanZoomOutcome::Refused: RefusalTone(p_.pc); break;
      case PanZoomOutcome::Panned: Take(step.view); break;
      case PanZoomOutcome::Zoomed:
        Take(step.view);
        ShowLevel();
        break;
      case PanZoomOutcome::Ended: ended = true; break;
    }
  }
  DrawingTextColour(p_.Screen(), p_.session.displayMode, 15);
  ClearStatusLine(p_.Screen());
  // Without this, whatever reads windowCopy, such as FullRefresh, would go back to the window from
  // before the loop.
  TakeWindowCopy(p_.view);
  SetDrawingWindow(p_.Screen(), p_.state, p_.view, WindowSource::ViewTable);
}

}  // namespace

void PanZoom(Program& program, PanZoomCaller caller) { PanZoomMode(program, caller).Run(); }

}  // namespace korvane
