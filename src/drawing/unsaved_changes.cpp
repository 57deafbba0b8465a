#include "drawing/unsaved_changes.h"

#include "drawing/drawing_record.h"
#include "files/drawing_file.h"

namespace korvane {
namespace {

// The drawing's lines, points and names as a save writes them; the header,
// whose slots the screens use as they go, left at its defaults.
std::string DrawingContent(const Program& program) {
  DrawingRecord record = RecordOf(program);
  record.header = DrawingHeader{};
  return EncodeDrawing(record);
}

}  // namespace

void KeepDrawingAsSaved(Program& program) { program.keptDrawing = DrawingContent(program); }

bool HoldsUnsavedChanges(const Program& program) {
  return !program.keptDrawing.empty() && DrawingContent(program) != program.keptDrawing;
}

}  // namespace korvane
