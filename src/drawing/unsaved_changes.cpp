#include "drawing/unsaved_changes.h"

#include "drawing/drawing_record.h"
#include "files/drawing_file.h"

namespace korvane {

void KeepDrawingAsSaved(Program& program) { program.keptDrawing = EncodeDrawing(RecordOf(program)); }

bool HoldsUnsavedChanges(const Program& program) {
  return !program.keptDrawing.empty() && EncodeDrawing(RecordOf(program)) != program.keptDrawing;
}

}  // namespace korvane
