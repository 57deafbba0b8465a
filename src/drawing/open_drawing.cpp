#include "drawing/open_drawing.h"

#include <string>
#include <variant>

#include "drawing/drawing_record.h"
#include "edit/colours_menu.h"
#include "files/drawing_file.h"
#include "ui/failure_place.h"
#include "ui/key_wait.h"
#include "view/command_bar.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

LoadResult Refuse(Program& program) {
  PrintAt(program, 1, 1, std::string(80, ' '));
  PrintAt(program, 1, 1, "Incompatible File. See Manual." + program.session.messageSuffix);
  WaitKey(program.pc, program.state);
  program.Screen().Clear();
  return LoadResult::Refused;
}

std::int16_t Within(std::int16_t value, int low, int high, std::int16_t otherwise) {
  return value >= low && value <= high ? value : otherwise;
}

std::string WindowResetNotice() {
  return "Window in file unusable, reset to " + std::to_string(int(kDefaultWindow[0])) + ".." +
         std::to_string(int(kDefaultWindow[2])) + ".";
}

}  // namespace

LoadResult LoadDrawing(Program& program, const std::string& dosPath, bool headerOnly) {
  return AtPlace(FailurePlace::LoadDrawing, [&] {
    const Decoded<DrawingRecord> decoded =
        ReadDrawingFile(program.pc.Files(), dosPath, headerOnly ? DrawingExtent::Header : DrawingExtent::Whole);
    if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) {
      if (error->fault == DecodeFault::IncompatibleTag) return Refuse(program);
      throw ProgramErrorOf(*error, dosPath);
    }
    StoreRecord(program, std::get<DrawingRecord>(decoded));
    return LoadResult::Loaded;
  });
}

void ApplyLoadedSettings(Program& program) {
  StateTable& s = program.state;
  ViewState& v = program.view;
  DrawingDatabase& d = program.drawing;
  GraphicsCursor& cursor = program.cursor;
  const int mode = program.session.displayMode;

  v.table(view::degToRad) = kDegreesToRadians;
  TakeWindowCopy(program);

  if (s(slot::axesShown) != 1 && s(slot::axesShown) != 2) s(slot::axesShown) = 1;
  program.loaded.slot13 = Within(program.loaded.slot13, 100, 20000, 12000);
  program.loaded.slot14 = Within(program.loaded.slot14, 100, 20000, 7000);
  v.zoomLevel = Within(v.zoomLevel, 1, 8, 8);
  s(slot::slot12) = Within(s(slot::slot12), 0, 1, 0);
  s(slot::slot45) = Within(s(slot::slot45), 0, 2000, 1000);
  v.keptSetting = Within(v.keptSetting, -25, 250, 50);

  s(slot::slot13) = program.loaded.slot13;
  s(slot::slot14) = program.loaded.slot14;
  if (s(slot::unitStep) == 15) s(slot::unitStep) = 12;

  if (program.session.fileTag == kTemplateTag) {
    d.nameGrid.Fill(kEmptyName);
    d.nameList.Fill(kEmptyName);
  }

  v.inkColour = DisplaySystemOf(mode).inkColour;
  if (BlackAndWhiteScreen(mode)) {
    s(slot::backgroundColour) = 0;
    s(slot::lineColour) = 1;
  }
  program.session.fileTag = kDrawingTag;  // what the next save writes

  if (d.hasImage == 0) {
    cursor.anchor = Point3{};
    cursor.position = Point3{};
    s(slot::groupNumber) = 1;
    cursor.anchorScreen = Point3{};
    cursor.screenPosition = Point3{};
    v.zoomLevel = 8;
    d.nextPoint = d.nextLine = d.nextAuxRow = 1;
  } else {
    d.nextPoint = std::int16_t(program.loaded.points + 1);
    d.nextLine = std::int16_t(program.loaded.lines + 1);
    d.nextAuxRow = std::int16_t(program.loaded.auxRows + 1);
  }

  PrintAt(program, 1, 1, std::string(80, ' '));

  FillPaletteValues(mode, v.paletteValues);
  if (ColourScreen(mode)) ApplyDrawingPalette(program);
  // The colours menu offers PREVIOUS in black and white instead of colour bars it cannot show.
  WriteColoursLabelsFor(program.labels, mode);

  v.spaceAxes.Clear();
  for (int k = 1; k <= 3; ++k) {
    v.spaceAxes(k, k) = -5000;
    v.spaceAxes(k, k + 3) = 5000;
  }

  s(slot::selectionState) = 1;
  s(slot::slot67) = 1;
  s(slot::screenActive) = 1;
  s(slot::memoryFull) = 0;
  if (s(slot::groupNumber) == 0) s(slot::groupNumber) = 1;

  ComputeViewCoefficients(program);
  FullRefresh(program);

  EvaluateCapacity(d, s);
  if (d.nextAuxRow > 1000) s(slot::slot63) = 1;

  s(slot::savedTurnAngle) = s(slot::turnAngle);
  s(slot::savedTipAngle) = s(slot::tipAngle);
  if (s(slot::slot3) == 0) s(slot::slot3) = 15;
  s(slot::scaleAxis) = 1;
  s(slot::cursorMode) = 0;
  s(slot::slot64) = 500;
  s(slot::slot65) = 1;
  s(slot::slot72) = 250;
  s(slot::slot81) = 360;
  s(slot::slot82) = 12;
  s(slot::slot83) = 0;

  // Shown over the drawing, whose lines the file kept.
  if (program.loaded.windowReset) ShowMessage(program, WindowResetNotice());
}

}  // namespace korvane
