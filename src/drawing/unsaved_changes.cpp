#include "drawing/unsaved_changes.h"

#include <string>

#include "drawing/drawing_record.h"
#include "native_formats/drawing_file.h"

namespace korvane {
namespace {

// What a save would write, with the cursor where every drawing has it at
// first. A few tens of KB at most, made only when a host asks.
std::string SavedForm(const Program& program) {
  DrawingRecord record = RecordOf(program);
  record.header.anchor = record.header.position = Point3{};
  return EncodeDrawing(record);
}

}  // namespace

bool HoldsUnsavedChanges(const Program& program) {
  return program.drawingAsSaved && *program.drawingAsSaved != SavedForm(program);
}

void MarkDrawingSaved(Program& program) {
  program.drawingAsSaved = SavedForm(program);
  program.pc.WatchUnsavedWork([&program] { return HoldsUnsavedChanges(program); });
}

void ForgetSavedDrawing(Program& program) { program.drawingAsSaved.reset(); }

}  // namespace korvane
