/*
 * Draws the command column, runs the choice of a row in it, and decides whether a command may run
 * and whether the column must be drawn again afterwards. ShowBar prepares the MenuState that
 * RunCommandBar then moves through, so a bar is shown before it is run. Printing and marking take
 * place outside the drawing area, so both end by setting the drawing window again for whatever
 * draws next. Refusals and messages share row 1 and the messagePending flag with WaitKey.
 */
#include "view/command_bar.h"

#include "ui/key_wait.h"
#include "ui/row_chooser.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_area.h"
#include "view/screen_layout.h"
#include "view/view_keys.h"

namespace korvane {
namespace {
constexpr int kTitleRow = 3, kLabelColumn = 71;
}  // namespace

namespace {
void ShowBar(Program& program, MenuState& menu, bool labels) {
  platform::Display& screen = program.Screen();
  const StateTable& s = program.state;
  ClearStatusLine(program.Screen());
  menu.firstRow = 5;
  menu.currentRow = menu.firstRow;
  ClearBox(screen, StoredBox(s, slot::barBox));
  DrawingTextColour(program.Screen(), program.session.displayMode, 14);
  program.Screen().PrintAt(kTitleRow, kLabelColumn, menu.title);
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  // lastOffset counts from 0 and items from 1, so a lastOffset of 4 prints items 1 to 5 on rows 5
  // to 9. Without labels the loop does not run at all.
  for (int item = 1; labels && item <= menu.lastOffset + 1; ++item)
    program.Screen().PrintAt(menu.firstRow + item - 1, kLabelColumn, program.labels(menu.menuNumber, item));
  SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::WindowCopy);
}
}  // namespace

void ShowCommandBar(Program& program, MenuState& menu) { ShowBar(program, menu, true); }
void ShowCommandBarFrame(Program& program, MenuState& menu) { ShowBar(program, menu, false); }

void ShowMenuPrompt(platform::Display& screen, int displayMode, const MenuState& menu) {
  if (!menu.prompt) return;
  DrawingTextColour(screen, displayMode, 15);
  screen.PrintAt(1, 1, menu.prompt);
}

void RunCommandBar(Program& program, MenuState& menu, AfterRepaint after) {
  while (const std::optional<platform::Key> key =
             ChooseRow(program.pc, program.session.displayMode, menu, kCommandColumnChooser)) {
    // ChooseRow reset the viewport and window to print the markers; the view key must find the
    // drawing area in place before it draws.
    SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::WindowCopy);
    const ViewKeyEffect effect = HandleViewKey(program, *key);
    if (effect == ViewKeyEffect::PanZoomed) ShowMenuPrompt(program.Screen(), program.session.displayMode, menu);
    // Other effects left the picture as it was, with nothing to put back over it.
    if (effect != ViewKeyEffect::NewView && effect != ViewKeyEffect::Repainted) continue;
    if (after == AfterRepaint::Nothing || !CrossShown(program.state, program.drawing)) continue;
    // A new view moves the cursor's place on the screen, so it is projected again before DrawCross
    // reads it; a plain repaint keeps the old position.
    if (effect == ViewKeyEffect::NewView) ProjectCursor(program.cursor, program.view.table);
    DrawCross(program);
  }
  // Enter also leaves ChooseRow with the viewport reset.
  SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::WindowCopy);
}

namespace {
// Row 1 shows `text` until a key, which blanks the line again.
void ShowUntilKey(platform::Pc& pc, int displayMode, StateTable& state, const std::string& text) {
  DrawingTextColour(pc.Screen(), displayMode, 15);
  pc.Screen().PrintAt(1, 1, text);
  // Set before the wait, since WaitKey blanks row 1 only when it finds the flag set after the key.
  SetFlag(state, slot::messagePending, true);
  WaitKey(pc, state);
}
}  // namespace

void ShowMessage(platform::Pc& pc, const SessionState& session, StateTable& state, const std::string& message) {
  ShowUntilKey(pc, session.displayMode, state, message + session.messageSuffix);
}

bool Refused(Program& program, Needs needs) {
  static constexpr struct {
    Needs needs;
    bool (*met)(const Program&);
    const char* refusal;
    bool suffixed;  // followed by the message suffix; otherwise it says which key itself
  } kNeeds[] = {
      {Needs::Lines, [](const Program& p) { return p.drawing.hasImage != 0; }, "Need image data for this command.",
       true},
      {Needs::SelectedLine,
       [](const Program& p) { return CodeOf<SelectionState>(p.state) == SelectionState::LineSelected; },
       "A line has not been selected yet. Press Any Key.", false},
  };
  for (const auto& n : kNeeds) {
    // Needs::Nothing has no entry in the table, so it falls through to false and the command runs.
    if (n.needs != needs || n.met(program)) continue;
    if (n.suffixed)
      ShowMessage(program.pc, program.session, program.state, n.refusal);
    else
      ShowUntilKey(program.pc, program.session.displayMode, program.state, n.refusal);
    return true;
  }
  return false;
}

bool KeepsColumn(int displayMode, Then then) {
  switch (then) {
    case Then::KeepBar: return true;
    case Then::RedrawIfRebuilt: return WholeScreenViewKeepsScreen(displayMode);
    case Then::RedrawBar:
    // RunCommandColumn returns on Then::Leave before it asks here, so the answer matters only for
    // RedrawBar.
    case Then::Leave: break;
  }
  return false;
}

}  // namespace korvane
