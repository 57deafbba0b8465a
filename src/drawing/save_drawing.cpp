#include "drawing/save_drawing.h"

#include <string>

#include "drawing/drawing_record.h"
#include "drawing/unsaved_changes.h"
#include "native_formats/drawing_file.h"
#include "ui/key_wait.h"
#include "view/screen_layout.h"

namespace korvane {

namespace {

// How long the close's save shows that the drawing was saved.
constexpr double kSavedShownSeconds = 0.5;

// Writes the file with "Saving: " on row 1, then clears the row for the message that follows.
void WriteDrawing(Program& program) {
  const std::string& name = program.session.drawingName;
  platform::DosFile file = program.pc.Files().OpenReplace(BuildSavePath(program.session.drawingDirectory, name));
  ClearStatusLine(program.Screen());
  DrawingTextColour(program.Screen(), program.session.displayMode, 15);
  program.Screen().PrintAt(1, 1, "Saving: " + name);
  file.WriteBytes(EncodeDrawing(RecordOf(program)));
  file.Close();
  MarkDrawingSaved(program);
  ClearStatusLine(program.Screen());
}

}  // namespace

void SaveDrawing(Program& program) {
  WriteDrawing(program);
  program.Screen().PrintAt(1, 1, program.session.drawingName + " has been saved." + program.session.messageSuffix);
  SetFlag(program.state, slot::messagePending, true);
  WaitKey(program.pc, program.state);
}

Place SaveBeforeEnd(Program& program) {
  program.session.errorContext = error_context::kSaving;
  WriteDrawing(program);
  program.Screen().PrintAt(1, 1, program.session.drawingName + " has been saved.");
  program.pc.Pause(kSavedShownSeconds);
  return Place::End;
}

}  // namespace korvane
