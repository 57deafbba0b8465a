#include "view/command_bar.h"

#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"
#include "view/view_keys.h"

namespace korvane {
namespace {
constexpr char kRightMarker = 16, kLeftMarker = 17;
constexpr int kTitleRow = 3, kLabelColumn = 71, kRightMarkerColumn = 70, kLeftMarkerColumn = 80;
}  // namespace

namespace {
void ShowBar(Program& program, MenuState& menu, bool labels) {
  platform::Display& screen = program.Screen();
  const StateTable& s = program.state;
  ClearStatusLine(program);
  menu.firstRow = 5;
  menu.currentRow = menu.firstRow;
  screen.ResetWindow();
  screen.SetViewport(s(slot::barLeft), s(slot::barTop), s(slot::barRight), s(slot::barBottom), 0, 0);
  DrawingTextColour(program, 14);
  PrintAt(program, kTitleRow, kLabelColumn, menu.title);
  DrawingTextColour(program, 15);
  for (int item = 1; labels && item <= menu.lastOffset + 1; ++item)
    PrintAt(program, menu.firstRow + item - 1, kLabelColumn, program.labels(menu.menuNumber, item));
  screen.ResetViewport();
  SetDrawingWindow(program, WindowSource::WindowCopy);
}
}  // namespace

void ShowCommandBar(Program& program, MenuState& menu) { ShowBar(program, menu, true); }
void ShowCommandBarFrame(Program& program, MenuState& menu) { ShowBar(program, menu, false); }

namespace {
void ShowPrompt(Program& program, const char* prompt) {
  if (!prompt) return;
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, prompt);
}
}  // namespace

void RunCommandBar(Program& program, MenuState& menu, const char* prompt) {
  platform::Display& screen = program.Screen();
  const auto mark = [&program, &menu](char right, char left) {
    PrintAt(program, menu.currentRow, kRightMarkerColumn, std::string(1, right));
    PrintAt(program, menu.currentRow, kLeftMarkerColumn, std::string(1, left));
  };
  for (;;) {
    screen.ResetViewport();
    screen.ResetWindow();
    DrawingTextColour(program, 15);
    mark(kRightMarker, kLeftMarker);
    const platform::Key key = program.pc.WaitKey();
    if (key.IsExtended() && (key.scan == platform::scan::Up || key.scan == platform::scan::Down)) {
      const bool up = key.scan == platform::scan::Up;
      // Never past either end: no wrapping.
      if (up ? menu.currentRow > menu.firstRow : menu.currentRow < menu.firstRow + menu.lastOffset) {
        mark(' ', ' ');
        menu.currentRow = int16_t(menu.currentRow + (up ? -1 : 1));
      }
      continue;
    }
    SetDrawingWindow(program, WindowSource::WindowCopy);
    if (key.code == platform::ascii::Enter) return;
    const ViewKeyEffect effect = HandleViewKey(program, key);
    if (effect == ViewKeyEffect::PanZoomed) ShowPrompt(program, prompt);
    if (effect != ViewKeyEffect::NewView && effect != ViewKeyEffect::Repainted) continue;
    if (!CrossShown(program)) continue;
    if (effect == ViewKeyEffect::NewView) ProjectCursor(program);
    DrawCross(program);
  }
}

void ShowMessage(Program& program, const std::string& message) {
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, message + program.session.messageSuffix);
  program.state(slot::messagePending) = 1;
  WaitKey(program.pc, program.state);
}

void WriteBarLabels(MenuLabels& labels, const CommandBar& bar) {
  int item = 1;
  for (const BarRow& row : bar.rows) labels(bar.menuNumber, item++) = row.label;
}

Place RunBar(Program& program, MenuState& menu, const CommandBar& bar) {
  for (;;) {
    menu.title = bar.title;
    menu.menuNumber = bar.menuNumber;
    menu.lastOffset = int16_t(bar.rows.size() - 1);
    if (bar.errorContext) program.session.errorContext = *bar.errorContext;
    ShowCommandBar(program, menu);
    ShowPrompt(program, bar.prompt);
    if (bar.shown) bar.shown(program);
    for (bool kept = true; kept;) {
      RunCommandBar(program, menu, bar.prompt);
      const BarRow& row = bar.rows[size_t(menu.currentRow - menu.firstRow)];
      if (row.needs == Needs::Lines && program.drawing.hasImage == 0) {
        ShowMessage(program, "Need image data for this command.");
        continue;
      }
      if (row.command) row.command(program);
      switch (row.then) {
        case Then::KeepBar: break;
        case Then::RedrawBar: kept = false; break;
        case Then::RedrawIfRebuilt: kept = WholeScreenViewKeepsScreen(program.session.displayMode); break;
        case Then::Leave: return row.leaveTo;
      }
    }
  }
}

}  // namespace korvane
