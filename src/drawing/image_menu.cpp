#include "drawing/image_menu.h"

#include "drawing/save_drawing.h"
#include "platform/number_format.h"
#include "ui/text_menu.h"
#include "view/command_bar.h"
#include "view/cursor_cross.h"
#include "ui/key_wait.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"
#include "view/viewpoint_select.h"
#include "drawing/cursor_loop.h"

namespace korvane {
namespace {

void SetBar(Program& program, const char* title, int menuNumber, int lastOffset) {
  program.menu.title = title;
  program.menu.menuNumber = int16_t(menuNumber);
  program.menu.lastOffset = int16_t(lastOffset);
}

// A command that needs lines finds none: the message, and back to the bar.
bool NeedsLines(Program& program) {
  if (program.drawing.hasImage != 0) return false;
  ShowMessage(program, "Need image data for this command.");
  return true;
}

void ViewpointCommand(Program& program) {
  ViewpointSelect(program);
  const int result = program.state(slot::viewpointResult);
  if (result == 1) FullRefresh(program);
  if (result == 0) {
    RedrawDrawing(program);
    DrawCrossWhenActive(program);
  }
}

void DrawLine(Program& program, int t, int colour, int style) {
  const DrawingDatabase& d = program.drawing;
  const int a = d.lineEnds(t, 1), b = d.lineEnds(t, 2);
  program.Screen().Line(d.screenPoints(a, 1), d.screenPoints(a, 2), d.screenPoints(b, 1), d.screenPoints(b, 2),
                        colour, style);
}

// ERASE ALL: the DELETE ALL bar. Either way the image menu starts again.
void EraseAllConfirmation(Program& program) {
  SetBar(program, "DELETE ALL", 4, 1);
  ShowCommandBar(program);
  ShowConfirmPrompt(program);
  RunCommandBar(program);
  if (program.menu.currentRow == 6) {
    ClearAll(program.drawing, program.state, program.cursor);
    FullRefresh(program);
  }
}

// MAIN MENU: the CONFIRM bar. RETURN leaves the drawing in memory, unsaved.
Place LeaveConfirmation(Program& program) {
  SetBar(program, "CONFIRM", 2, 1);
  ShowCommandBar(program);
  ShowConfirmPrompt(program);
  RunCommandBar(program);
  if (program.menu.currentRow == 5) return Place::ImageMenu;
  program.Screen().SetMode(platform::ScreenMode::Text);
  program.Screen().Clear();
  FillTextMenuLabels(program.labels);
  return Place::TitleScreen;
}

}  // namespace

void ShowStatusPanel(Program& program) {
  DrawingTextColour(program, 14);
  PrintAt(program, 18, 70, "X");
  PrintAt(program, 19, 70, "Y");
  PrintAt(program, 20, 70, "Z");
  PrintAt(program, 21, 70, "LINE:");
  PrintAt(program, 22, 70, "UNIT:");
  DrawingTextColour(program, 15);
  const Point3& p = program.cursor.position;
  PrintAt(program, 18, 71, platform::FormatNumber(p.x) + "   ");
  PrintAt(program, 19, 71, platform::FormatNumber(-p.z) + "   ");
  PrintAt(program, 20, 71, platform::FormatNumber(p.y) + "   ");
  PrintAt(program, 21, 75, platform::FormatNumber(program.drawing.nextLine));
  PrintAt(program, 22, 75, platform::FormatNumber(program.state(slot::unitStep)));
  PrintAt(program, 23, 70, PlaneName(program.state(slot::keyPlane)));
}

void EraseLineDialog(Program& program) {
  const int t = program.state(slot::selectedLine);
  const int background = program.state(slot::backgroundColour);
  const bool colours = ColourScreen(program.session.displayMode);
  const int ink = program.view.inkColour;
  const int own = program.drawing.lineAttrs(t, 1), style = program.drawing.lineAttrs(t, 2);
  ClearStatusLine(program);
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, "RETURN to delete selected line. Any other key to cancel.");
  DrawLine(program, t, background, -1);
  DrawLine(program, t, colours ? (own == 15 ? 14 : 15) : ink, 250);
  const platform::Key key = WaitKey(program.pc, program.state);
  if (key != platform::Key::Char(platform::ascii::Enter)) {
    DrawLine(program, t, background, -1);
    DrawLine(program, t, colours ? own : ink, style);
    ClearStatusLine(program);
    return;
  }
  ClearStatusLine(program);
  PrintAt(program, 1, 1, "Sorting and optimizing database.");
  DeleteLine(program.drawing, program.state, t);
  if (program.drawing.nextLine == 1)
    ClearDrawingArea(program, WindowSource::WindowCopy);
  else
    FullRefresh(program);
}

void FullScreenView(Program& program) {
  BeginWholeScreenView(program, program.state(slot::backgroundColour));
  if (program.state(slot::axesShown) == 2) {
    // The same window spans more rows now; the axes are stretched to meet the screen's edges as the lines do.
    const AxisTable& a = program.view.spaceAxesScreen;
    for (int r = 1; r <= 3; ++r)
      program.Screen().Line(a(r, 1), 1.03 * a(r, 2), a(r, 4), 1.03 * a(r, 5), program.view.inkColour);
  }
  DrawLines(program);
  WaitKey(program.pc, program.state);
  EndWholeScreenView(program);
}

Place ImageMenu(Program& program) {
  for (;;) {
    program.state(slot::screenActive) = 2;
    SetBar(program, "IMAGE MENU", 5, 11);
    program.session.errorContext = 1;
    ShowCommandBar(program);
    ShowStatusPanel(program);
    if (program.drawing.nextLine <= kFullAt) {
      ProjectCursor(program);
      if (program.state(slot::cursorDrawn) == 0) DrawCross(program);
    }
    for (bool again = true; again;) {
      RunCommandBar(program);
      again = false;
      switch (program.menu.currentRow) {
        case 5: ViewpointCommand(program); break;
        case 6:   // MOVE
        case 7:   // SCALE
        case 11:  // SELECT: these commands come with the editing commands; until then the bar stays
          NeedsLines(program);
          again = true;
          break;
        case 8:
        case 9:
          program.state(slot::cursorMode) = int16_t(program.menu.currentRow == 8 ? 2 : 1);
          RunCursor(program);
          if (program.menu.currentRow == 8) program.state(slot::screenActive) = 2;
          program.state(slot::cursorMode) = 0;
          again = true;
          break;
        case 10: again = true; break;  // COLORS comes with the colour commands
        case 12:
          if (NeedsLines(program)) {
          } else if (program.state(slot::selectionState) == 2) {
            EraseLineDialog(program);
            PrintAt(program, 21, 75, platform::FormatNumber(program.drawing.nextLine));
          } else {
            ShowMessage(program, "A line has not been selected yet.");
          }
          again = true;
          break;
        case 13: EraseAllConfirmation(program); break;
        case 14:
          program.session.errorContext = 13;
          SaveDrawing(program);
          again = true;
          break;
        case 15: return Place::ViewMenu;
        case 16:
          program.state(slot::screenActive) = 1;
          return LeaveConfirmation(program);
        default: again = true; break;
      }
    }
  }
}

Place ViewMenu(Program& program) {
  for (;;) {
    SetBar(program, "VIEW MENU", 7, 5);
    program.session.errorContext = 4;
    ShowCommandBar(program);
    for (bool again = true; again;) {
      RunCommandBar(program);
      again = false;
      switch (program.menu.currentRow) {
        case 5: ViewpointCommand(program); break;
        case 6:
        case 8:
          if (NeedsLines(program)) {
            again = true;
            break;
          }
          if (program.menu.currentRow == 6)
            FullScreenView(program);
          else
            BlackOnWhiteDisplay(program);
          // Mode 1 put its saved page back; the other modes rebuilt the screen and need the bar again.
          again = program.session.displayMode == 1;
          break;
        case 7:  // PLAN VIEW comes with the editing commands
          NeedsLines(program);
          again = true;
          break;
        case 9: again = true; break;  // PAN-ZOOM comes with pan and zoom
        case 10: return Place::ImageMenu;
        default: again = true; break;
      }
    }
  }
}

}  // namespace korvane
