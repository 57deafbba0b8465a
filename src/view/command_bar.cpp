#include "view/command_bar.h"

#include <initializer_list>

#include "ui/key_wait.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {
constexpr char kRightMarker = 16, kLeftMarker = 17;

void Labels(MenuLabels& labels, int menu, std::initializer_list<const char*> items) {
  int item = 1;
  for (const char* text : items) labels(menu, item++) = text;
}
}  // namespace

void FillCommandLabels(MenuLabels& labels) {
  labels.Clear();
  Labels(labels, 2, {"CANCEL", "RETURN"});
  Labels(labels, 4, {"NO", "YES"});
  Labels(labels, 5, {"XYZ VP", "MOVE", "SCALE", "LINES", "MV CURSOR", "COLORS", "SELECT", "ERASE LN", "ERASE ALL",
                     "SAVE FILE", "VIEW MENU", "MAIN MENU"});
  Labels(labels, 7, {"XYZ VP", "FULL SCRN", "PLAN VIEW", "DP B/W", "PAN-ZOOM", "IMAGE"});
  Labels(labels, 11, {"LEFT", "RIGHT", "FORWARD", "BACKWARD", "UP", "DOWN", "200", "500", "1000", "SPECIFY", "SCALE",
                      "IMAGE"});
  Labels(labels, 12, {"SMALLER", "LARGER", " .99", " .95", " .90", " .75", " .50", "ALL SIDES", "HEIGHT", "WIDTH",
                      "LENGTH", "MOVE", "IMAGE"});
  Labels(labels, 21, {"COLR-BACK", "COLR-FORE", "NEW COLOR", "CHG LINE", "COLR BARS", "PREVIOUS"});
  Labels(labels, 22, {"1", "2", "3", "4", "5", "10", "15", "20", "25", "30", "35", "40", "45"});
  Labels(labels, 23, {"1", "2", "3", "4", "5", "10", "12", "20", "25", "50", "100", "250", "500", "1000"});
  Labels(labels, 27, {"LINE >>", "LINE <<", "IMAGE"});
}

void ShowCommandBar(Program& program) {
  platform::Display& screen = program.Screen();
  MenuState& menu = program.menu;
  const StateTable& s = program.state;
  ClearStatusLine(program);
  menu.currentRow = 5;
  screen.ResetWindow();
  screen.SetViewport(s(slot::barLeft), s(slot::barTop), s(slot::barRight), s(slot::barBottom), 0, 0);
  DrawingTextColour(program, 14);
  PrintAt(program, 3, 71, menu.title);
  DrawingTextColour(program, 15);
  for (int r = 1; r <= menu.lastOffset + 1; ++r) PrintAt(program, r + 4, 71, program.labels(menu.menuNumber, r));
  screen.ResetViewport();
  SetDrawingWindow(program, WindowSource::WindowCopy);
}

void DrawCrossWhenActive(Program& program) {
  if (program.state(slot::screenActive) == 2 && program.drawing.nextLine <= kFullAt) DrawCross(program);
}

void RunCommandBar(Program& program) {
  platform::Display& screen = program.Screen();
  MenuState& menu = program.menu;
  for (;;) {
    screen.ResetViewport();
    screen.ResetWindow();
    DrawingTextColour(program, 15);
    PrintAt(program, menu.currentRow, 70, std::string(1, kRightMarker));
    PrintAt(program, menu.currentRow, 80, std::string(1, kLeftMarker));
    const platform::Key key = program.pc.WaitKey();
    if (key.IsExtended()) {
      int step = 0;
      if (key.scan == platform::scan::Up) step = menu.currentRow > 5 ? -1 : 0;
      if (key.scan == platform::scan::Down) step = menu.currentRow < 5 + menu.lastOffset ? 1 : 0;
      if (key.scan == platform::scan::Up || key.scan == platform::scan::Down) {
        if (step != 0) {
          PrintAt(program, menu.currentRow, 70, " ");
          PrintAt(program, menu.currentRow, 80, " ");
          menu.currentRow = int16_t(menu.currentRow + step);
        }
        continue;
      }
      SetDrawingWindow(program, WindowSource::WindowCopy);
      if (key.scan >= platform::scan::F2 && key.scan <= platform::scan::F6) {
        SetPresetView(program, key.scan);
        if (program.state(slot::screenActive) == 2 && program.drawing.nextLine <= kFullAt) {
          ProjectCursor(program);
          DrawCross(program);
        }
      } else if (key.scan == platform::scan::F8 || key.scan == platform::scan::F10) {
        if (key.scan == platform::scan::F8) {
          int16_t& axes = program.state(slot::axesShown);
          if (axes == 1 || axes == 2) axes = int16_t(3 - axes);
        }
        RedrawDrawing(program);
        DrawCrossWhenActive(program);
      }
      continue;
    }
    SetDrawingWindow(program, WindowSource::WindowCopy);
    if (key.code == platform::ascii::Enter) return;
  }
}

void ShowConfirmPrompt(Program& program) {
  DrawingTextColour(program, 15);
  if (program.menu.menuNumber == 4) PrintAt(program, 1, 1, "Delete ALL data for image.");
  if (program.menu.menuNumber == 2) PrintAt(program, 1, 1, "Return to Main Menu ?");
}

void ShowMessage(Program& program, const std::string& message) {
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, message + program.session.messageSuffix);
  program.state(slot::messagePending) = 1;
  WaitKey(program.pc, program.state);
}

}  // namespace korvane
