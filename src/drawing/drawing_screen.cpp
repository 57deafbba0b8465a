#include "drawing/drawing_screen.h"

#include <string>
#include <utility>

#include "drawing/image_menu.h"
#include "drawing/open_drawing.h"
#include "drawing/save_drawing.h"
#include "drawing/unsaved_changes.h"
#include "native_formats/drawing_file.h"
#include "native_formats/template_file.h"
#include "pc/dos_files.h"
#include "ui/screen_loop.h"
#include "ui/text_colour.h"
#include "ui/text_menu.h"
#include "view/cursor_cross.h"
#include "view/projection.h"
#include "view/screen_layout.h"
#include "view/viewpoint_select.h"

namespace korvane {
namespace {
// Every table of the drawing back to zeros and empty strings before a drawing is loaded.
void ClearTables(Program& program) {
  DrawingDatabase& d = program.drawing;
  d.points.Clear();
  d.screenPoints.Clear();
  d.lineEnds.Clear();
  d.lineAttrs.Clear();
  d.auxRows.Clear();
  d.nameGrid.Clear();
  d.nameList.Clear();
  d.pointRemap.Clear();
  d.nextLine = d.nextPoint = d.nextAuxRow = 0;
  d.hasImage = 0;
  program.state.Clear();
  program.cursor = GraphicsCursor{};
  program.labels.Clear();
  ViewState& v = program.view;
  v.table.Clear();
  v.windowCopy.Clear();
  v.spaceAxes.Clear();
  v.spaceAxesScreen.Clear();
  v.paletteMap.Clear();
  v.paletteValues.Clear();
  v.compass.Clear();
  v.compassScreen.Clear();
}
}  // namespace

Place OpenGivenDrawing(Program& program) {
  SessionState& session = program.session;
  const std::string path = std::exchange(session.givenDrawing, {});
  session.errorContext = error_context::kChooseDrawing;
  // The main menu, for an error on the way to come back to, as from 3D DRAW.
  program.Screen().CopyPage(0, 1);
  // "D:NAME.KVN" or "C:\PLANS\NAME.KVN": the directory, then the file's name.
  const size_t slash = path.rfind('\\');
  const bool drive = path.size() >= 2 && path[1] == ':';
  const size_t nameAt = slash != std::string::npos ? slash + 1 : drive ? 2 : 0;
  const std::string directory = slash != std::string::npos ? path.substr(0, slash) : path.substr(0, nameAt);
  const std::string file = path.substr(nameAt);
  const size_t dot = file.rfind('.');
  if (!directory.empty()) session.drawingDirectory = directory;
  session.drawingName = file.substr(0, dot);
  session.drawingPath = DirectoryPrefix(session.drawingDirectory) + file;
  if (dot == std::string::npos || file.substr(dot) != kDrawingExtension) {
    RefuseFile(program.pc, program.state, session);
    return Place::TitleScreen;
  }
  // Refused, the named file leaves the run in the main menu rather than
  // ending it: a page that opened it from a link would end at every reload.
  const Place next = StartDrawing(program);
  if (next != Place::End) return next;
  program.Screen().SetMode(platform::ScreenMode::Text);
  program.Screen().Clear();
  FillTextMenuLabels(program.labels);
  return Place::TitleScreen;
}

Place StartDrawing(Program& program) {
  SessionState& session = program.session;
  platform::Display& screen = program.Screen();
  TextColour(program.Screen(), program.session.displayMode, 15);
  screen.SetTextViewport(1, 25);
  session.loadMode = 1;
  try {
    program.pc.Files().OpenRead(session.drawingPath).Close();
  } catch (const platform::ProgramError& error) {
    // A name that does not exist yet is a new drawing, started from the template without a word.
    if (error.Kind() != platform::ErrorKind::FileNotFound) throw;
    session.loadMode = 2;
  }
  // The drive has judged the path; the name must also be one file's name, or
  // a typed "/PLAN" would open and save PLAN.KVN under another name.
  if (!platform::IsValidDosName(session.drawingName + kDrawingExtension))
    throw platform::ProgramError(platform::ErrorKind::BadFileName, session.drawingPath + ": not one file name");
  const std::string path = session.loadMode == 2 ? kTemplateFileName : session.drawingPath;
  TextColour(program.Screen(), program.session.displayMode, 15);
  screen.Locate(1, 1);
  screen.Print(std::string(79, ' '));
  TextColour(program.Screen(), program.session.displayMode, 7);
  screen.SetPages(0, 3);
  screen.Clear();
  screen.SetPages(0, 0);
  screen.Clear();
  return DrawingScreenEntry(program, path);
}

void PrepareDrawingScreen(Program& program) {
  ClearTables(program);
  SetUpDrawingScreen(program);
  FillCommandLabels(program.labels);
  FillViewpointCompass(program.view.compass);
  MakeCrossImages(program.Screen(), program.view);
}

Place DrawingScreenEntry(Program& program, const std::string& path) {
  ForgetSavedDrawing(program);
  PrepareDrawingScreen(program);
  program.Screen().PrintAt(1, 1, "Loading: " + program.session.drawingName);
  if (LoadDrawing(program, path, false) == LoadResult::Refused) return Place::End;
  ApplyLoadedSettings(program);
  SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::ViewTable);
  MarkDrawingSaved(program);
  return Place::ImageMenu;
}

void RegisterDrawingScreens(ScreenLoop& loop) {
  loop.Register(Place::GivenDrawing, OpenGivenDrawing);
  loop.Register(Place::StartDrawing, StartDrawing);
  loop.Register(Place::SaveAndEnd, SaveBeforeEnd);
  RegisterCommandBars(loop);
}

}  // namespace korvane
