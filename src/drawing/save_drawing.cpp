#include "drawing/save_drawing.h"

#include <string>

#include "drawing/drawing_record.h"
#include "files/drawing_file.h"
#include "ui/key_wait.h"
#include "view/screen_layout.h"

namespace korvane {

void SaveDrawing(Program& program) {
  const std::string& name = program.session.drawingName;
  platform::DosFile file = program.pc.Files().OpenReplace(BuildSavePath(program.session.drawingDirectory, name));
  ClearStatusLine(program);
  DrawingTextColour(program, 15);
  PrintAt(program, 1, 1, "Saving: " + name);
  file.WriteBytes(EncodeDrawing(RecordOf(program)));
  file.Close();

  ClearStatusLine(program);
  PrintAt(program, 1, 1, name + " has been saved." + program.session.messageSuffix);
  SetFlag(program.state, slot::messagePending, true);
  WaitKey(program.pc, program.state);
}

}  // namespace korvane
