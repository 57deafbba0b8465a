/*
 * Defines the command bars of the drawing screen as constant tables, together with the commands
 * their rows run. Registration ties each bar to a place in the screen loop, and the bar is then
 * run as a command column. A row either runs a command on the shared Program, leads to another
 * place, or does both. Commands pass modes and results to one another through the state table, so
 * several of them set a code there before calling on, or read one afterwards.
 */
#include "drawing/image_menu.h"

#include <initializer_list>

#include "drawing/cursor_loop.h"
#include "drawing/save_drawing.h"
#include "drawing/unsaved_changes.h"
#include "edit/edit_entries.h"
#include "edit/line_selection.h"
#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "ui/screen_loop.h"
#include "ui/text_menu.h"
#include "view/command_bar.h"
#include "view/cursor_cross.h"
#include "view/pan_zoom.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"
#include "view/viewpoint_select.h"

namespace korvane {
namespace {

// The status panel below the command column: cursor coordinates, line count, unit, plane.
void ShowStatusPanel(Program& program) {
  DrawingTextColour(program.Screen(), program.session.displayMode, 14);
  program.Screen().PrintAt(18, 70, "X");
  program.Screen().PrintAt(19, 70, "Y");
  program.Screen().PrintAt(20, 70, "Z");
  program.Screen().PrintAt(21, 70, "LINE:");
  program.Screen().PrintAt(22, 70, "UNIT:");
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  const Point3& p = program.cursor.position;
  program.Screen().PrintAt(18, 71, platform::FormatNumber(p.x) + "   ");
  // The world's vertical axis is y, while the panel calls height Z: the position {10, 20, -30} is
  // shown as X 10, Y 30, Z 20. The cursor loop prints the same swap at the same cells, so the two
  // must change together. The trailing blanks wipe digits left by a longer number.
  program.Screen().PrintAt(19, 71, platform::FormatNumber(-p.z) + "   ");
  program.Screen().PrintAt(20, 71, platform::FormatNumber(p.y) + "   ");
  program.Screen().PrintAt(21, 75, platform::FormatNumber(program.drawing.nextLine));
  program.Screen().PrintAt(22, 75, platform::FormatNumber(program.state(slot::unitStep)));
  program.Screen().PrintAt(23, 70, PlaneName(CodeOf<KeyPlane>(program.state)));
}

// The image menu is the hub of the active drawing screen: the panel, and the
// cursor unless the drawing is full.
void ShowPanelAndCursor(Program& program) {
  // Set before the test for a full drawing, so a full drawing has this code too, although no cross
  // is drawn for it.
  SetCode(program.state, ScreenActive::ShowsCursor);
  ShowStatusPanel(program);
  if (program.drawing.nextLine > kFullAt) return;
  // The cross is placed by the cursor's screen position, which must be worked out again from the
  // current view table because the viewpoint may have changed in the meantime.
  ProjectCursor(program.cursor, program.view.table);
  if (!IsSet(program.state, slot::cursorDrawn)) DrawCross(program);
}

void ViewpointCommand(Program& program, int) {
  ViewpointSelect(program);
  // The selection reports through the state table, not by a return value. An accepted viewpoint
  // needs the full refresh; a cancelled one only puts the drawing and the cross back. Any other
  // result repaints nothing here.
  const ViewpointResult result = CodeOf<ViewpointResult>(program.state);
  if (result == ViewpointResult::Accepted) FullRefresh(program);
  if (result == ViewpointResult::Cancelled) {
    RedrawDrawing(program);
    DrawCrossWhenActive(program);
  }
}

void CursorCommand(Program& program, CursorMode mode) {
  // The mode must be set before the loop starts: RunCursor takes no mode argument and treats
  // everything but DrawLines as moving. It goes back to None however the loop ended, by Esc or by
  // a full drawing.
  SetCode(program.state, mode);
  RunCursor(program);
  SetCode(program.state, CursorMode::None);
}
void LinesCommand(Program& program, int) {
  CursorCommand(program, CursorMode::DrawLines);
  SetCode(program.state, ScreenActive::ShowsCursor);
}
void MoveCursorCommand(Program& program, int) { CursorCommand(program, CursorMode::MoveCursor); }

void EraseLineCommand(Program& program, int) {
  // The row only asks for lines to exist; that one of them is selected has to be tested here,
  // since the dialog takes the selected line's number from the state table unchecked.
  if (CodeOf<SelectionState>(program.state) != SelectionState::LineSelected) {
    ShowMessage(program.pc, program.session, program.state, "A line has not been selected yet.");
    return;
  }
  EraseLineDialog(program);
  // Printed after a cancelled dialog as well, where the number is simply unchanged.
  program.Screen().PrintAt(21, 75, platform::FormatNumber(program.drawing.nextLine));
}

void SaveFileCommand(Program& program, int) {
  // Set before the save starts, so that an error raised during it is met with the saving context.
  program.session.errorContext = error_context::kSaving;
  SaveDrawing(program);
}

// CONFIRM comes next. If the user cancels there, the image menu's own hook sets ShowsCursor again.
void LeaveActiveScreen(Program& program, int) { SetCode(program.state, ScreenActive::No); }

void EraseAll(Program& program, int) {
  // The tables are emptied first, because the refresh paints from them.
  ClearAll(program.drawing, program.state, program.cursor);
  FullRefresh(program);
}

// RETURN leaves the drawing in memory, unsaved, for the title screen.
void BackToTextScreen(Program& program, int) {
  ForgetSavedDrawing(program);
  program.Screen().SetMode(platform::ScreenMode::Text);
  program.Screen().Clear();
  // Text menus and command bars share one label table. PrepareDrawingScreen fills it for the bars
  // again when a drawing is next opened.
  FillTextMenuLabels(program.labels);
}

// FULL SCRN: the drawing over the whole screen until a key.
void FullScreenView(Program& program, int) {
  BeginWholeScreenView(program, AreaBackground(program.session.displayMode, program.state));
  DrawAxes(program.Screen(), program.state, program.view, AxesOver::WholeScreen);
  DrawLines(program);
  // The wait has to stand between the begin and end calls, as the end call brings the normal
  // drawing area and cursor back.
  WaitKey(program.pc, program.state);
  EndWholeScreenView(program, AreaAfter::DrawingAndCursor);
}

// With its key panel in the command column; the bar is drawn again after it.
void PanZoomCommand(Program& program, int) { PanZoom(program, PanZoomCaller::KeyPanel); }

void BlackOnWhiteCommand(Program& program, int) { BlackOnWhiteDisplay(program); }

// The editing commands' rows are theirs (edit/edit_entries.h).
constexpr BarRow kImageMenuRows[] = {
    // label       needs           command            arg  then            leads to
    {"XYZ VP", Needs::Nothing, ViewpointCommand, 0, Then::RedrawBar},
    kMoveEntry,
    kScaleEntry,
    {"LINES", Needs::Nothing, LinesCommand, 0, Then::KeepBar},
    {"MV CURSOR", Needs::Nothing, MoveCursorCommand, 0, Then::KeepBar},
    kColoursEntry,
    kSelectEntry,
    {"ERASE LN", Needs::Lines, EraseLineCommand, 0, Then::KeepBar},
    {"ERASE ALL", Needs::Nothing, nullptr, 0, Then::Leave, Place::DeleteAll},
    {"SAVE FILE", Needs::Nothing, SaveFileCommand, 0, Then::KeepBar},
    {"VIEW MENU", Needs::Nothing, nullptr, 0, Then::Leave, Place::ViewMenu},
    {"MAIN MENU", Needs::Nothing, LeaveActiveScreen, 0, Then::Leave, Place::ConfirmLeave},
};

constexpr BarRow kViewMenuRows[] = {
    // label       needs           command              arg  then                   leads to
    {"XYZ VP", Needs::Nothing, ViewpointCommand, 0, Then::RedrawBar},
    {"FULL SCRN", Needs::Lines, FullScreenView, 0, Then::RedrawIfRebuilt},
    kPlanViewEntry,
    {"DP B/W", Needs::Lines, BlackOnWhiteCommand, 0, Then::RedrawIfRebuilt},
    {"PAN-ZOOM", Needs::Nothing, PanZoomCommand, 0, Then::RedrawBar},
    {"IMAGE", Needs::Nothing, nullptr, 0, Then::Leave, Place::ImageMenu},
};

// Either answer goes back to the image menu, which is drawn anew.
constexpr BarRow kDeleteAllRows[] = {
    {"NO", Needs::Nothing, nullptr, 0, Then::Leave, Place::ImageMenu},
    {"YES", Needs::Nothing, EraseAll, 0, Then::Leave, Place::ImageMenu},
};

constexpr BarRow kConfirmRows[] = {
    {"CANCEL", Needs::Nothing, nullptr, 0, Then::Leave, Place::ImageMenu},
    {"RETURN", Needs::Nothing, BackToTextScreen, 0, Then::Leave, Place::TitleScreen},
};

// The confirmations keep the error context of the image menu that opened them.
constexpr CommandBar kImageMenu{.title = "IMAGE MENU",
                                .menuNumber = menu_number::kImage,
                                .rows = kImageMenuRows,
                                .shown = ShowPanelAndCursor,
                                .errorContext = error_context::kImageMenu};
// No shown hook is given, so this bar does not itself draw the status panel and cursor as the
// image menu does.
constexpr CommandBar kViewMenu{.title = "VIEW MENU",
                               .menuNumber = menu_number::kView,
                               .rows = kViewMenuRows,
                               .errorContext = error_context::kViewMenu};
constexpr CommandBar kDeleteAll{.title = "DELETE ALL",
                                .menuNumber = menu_number::kDeleteAll,
                                .rows = kDeleteAllRows,
                                .prompt = "Delete ALL data for image."};
constexpr CommandBar kConfirm{
    .title = "CONFIRM", .menuNumber = menu_number::kConfirm, .rows = kConfirmRows, .prompt = "Return to Main Menu ?"};

// Both the labels and the registration walk this one list, so a bar left out of it gets neither a
// place nor labels.
constexpr struct {
  Place place;
  const CommandBar* bar;
} kBars[] = {
    {Place::ImageMenu, &kImageMenu},
    {Place::ViewMenu, &kViewMenu},
    {Place::DeleteAll, &kDeleteAll},
    {Place::ConfirmLeave, &kConfirm},
};

// Items are numbered from 1 in list order: in the unit steps below, item 6 is "10" and item 7 is
// "12".
void Labels(MenuLabels& labels, int menu, std::initializer_list<const char*> items) {
  int item = 1;
  for (const char* text : items) labels(menu, item++) = text;
}

}  // namespace

void FillCommandLabels(MenuLabels& labels) {
  // Must come first, since it would wipe whatever labels were written before it.
  labels.Clear();
  for (const auto& entry : kBars) WriteLabels(labels, *entry.bar);
  FillEditLabels(labels);
  // The values the step selectors cycle through: degrees, drawing units.
  Labels(labels, menu_number::kDegreeSteps, {"1", "2", "3", "4", "5", "10", "15", "20", "25", "30", "35", "40", "45"});
  Labels(labels, menu_number::kUnitSteps,
         {"1", "2", "3", "4", "5", "10", "12", "20", "25", "50", "100", "250", "500", "1000"});
}

void RegisterCommandBars(ScreenLoop& loop) {
  for (const auto& entry : kBars)
    loop.Register(entry.place, [bar = entry.bar](Program& program) {
      return RunCommandColumn(program, program.menu, *bar, AfterRepaint::Cross);
    });
}

void EraseLineDialog(Program& program) {
  const int t = program.state(slot::selectedLine);
  ClearStatusLine(program.Screen());
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(1, 1, "RETURN to delete selected line. Any other key to cancel.");
  HighlightLine(program, t);
  const platform::Key key = WaitKey(program.pc, program.state);
  // Every key but Enter cancels: the highlight is undone and the database has not been touched
  // yet.
  if (key != platform::Key::Char(platform::ascii::Enter)) {
    RestoreLine(program, t);
    ClearStatusLine(program.Screen());
    return;
  }
  ClearStatusLine(program.Screen());
  program.Screen().PrintAt(1, 1, "Sorting and optimizing database.");
  DeleteLine(program.drawing, program.state, t);
  // nextLine is the number the next line will get, so 1 means none is left and clearing the area
  // is enough.
  if (program.drawing.nextLine == 1)
    ClearDrawingArea(program, WindowSource::WindowCopy);
  else
    FullRefresh(program);
}

}  // namespace korvane
