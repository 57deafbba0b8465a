/*
 * Brings a drawing or template file into the running program in two steps. LoadDrawing decodes the
 * file completely before storing anything, so a failed read leaves the tables as they were.
 * ApplyLoadedSettings then works on what the load left in the state, the view and program.loaded:
 * it corrects values, sets the counters, and only then computes the view and repaints.
 */
#include "drawing/open_drawing.h"

#include <string>
#include <variant>

#include "drawing/drawing_record.h"
#include "edit/colours_menu.h"
#include "native_formats/drawing_file.h"
#include "native_formats/header_checks.h"
#include "ui/failure_place.h"
#include "ui/key_wait.h"
#include "view/command_bar.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {

std::string WindowResetNotice() {
  return "Window in file unusable, reset to " + std::to_string(int(kDefaultWindow[0])) + ".." +
         std::to_string(int(kDefaultWindow[2])) + ".";
}

LoadResult RefuseFile(platform::Pc& pc, StateTable& state, const SessionState& session) {
  pc.Screen().PrintAt(1, 1, std::string(80, ' '));
  pc.Screen().PrintAt(1, 1, "Incompatible File. See Manual." + session.messageSuffix);
  WaitKey(pc, state);
  pc.Screen().Clear();
  return LoadResult::Refused;
}

LoadResult LoadDrawing(Program& program, const std::string& dosPath, bool headerOnly) {
  return AtPlace(FailurePlace::LoadDrawing, [&] {
    // The result holds either a record or an error, so nothing reaches the program's tables until
    // the error case below has been ruled out.
    const Decoded<DrawingRecord> decoded =
        ReadDrawingFile(program.pc.Files(), dosPath, headerOnly ? DrawingExtent::Header : DrawingExtent::Whole);
    if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) {
      // Only a foreign tag becomes a return value; every other fault is thrown with the file's
      // path.
      if (error->fault == DecodeFault::IncompatibleTag) return RefuseFile(program.pc, program.state, program.session);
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
  TakeWindowCopy(program.view);

  using H = DrawingHeader;
  // Each value passes through the range of its header field and goes back where it came from.
  s(slot::axesShown) = RangeOf(&H::axesShown).Held(s(slot::axesShown));
  program.loaded.slot13 = RangeOf(&H::slot13).Held(program.loaded.slot13);
  program.loaded.slot14 = RangeOf(&H::slot14).Held(program.loaded.slot14);
  v.zoomLevel = RangeOf(&H::zoomLevel).Held(v.zoomLevel);
  s(slot::slot12) = RangeOf(&H::slot12).Held(s(slot::slot12));
  s(slot::slot45) = RangeOf(&H::slot45).Held(s(slot::slot45));
  v.keptSetting = RangeOf(&H::keptSetting).Held(v.keptSetting);

  // Copied after the range checks, so that the state receives the checked values.
  s(slot::slot13) = program.loaded.slot13;
  s(slot::slot14) = program.loaded.slot14;
  if (const HeaderReplacement& r = ReplacementOf(&H::unitStep); s(slot::unitStep) == r.from) s(slot::unitStep) = r.to;

  // The tag must be read here, before it is overwritten below; a template starts with empty names.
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

  // The counters name the next free row, counted from 1. Without an image all three are 1 and the
  // zoom level loaded above gives way to 8; with 8 points and 4 lines they become 9 and 5.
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

  program.Screen().PrintAt(1, 1, std::string(80, ' '));

  FillPaletteValues(mode, v.paletteValues);
  if (ColourScreen(mode)) ApplyDrawingPalette(program.Screen(), program.session.displayMode, program.view);
  // The colours menu offers PREVIOUS in black and white instead of colour bars it cannot show.
  WriteColoursLabelsFor(program.labels, mode);

  v.spaceAxes.Clear();
  for (int k = 1; k <= 3; ++k) {
    // Row k gets its two ends in columns k and k + 3: row 2 holds -5000 in column 2 and 5000 in
    // column 5.
    v.spaceAxes(k, k) = -5000;
    v.spaceAxes(k, k + 3) = 5000;
  }

  SetCode(s, SelectionState::NoLine);
  s(slot::slot67) = 1;
  SetCode(s, ScreenActive::No);
  SetFlag(s, slot::memoryFull, false);
  if (const HeaderReplacement& r = ReplacementOf(&H::groupNumber); s(slot::groupNumber) == r.from)
    s(slot::groupNumber) = r.to;

  // The coefficients depend on settings made above and must be ready before the repaint.
  ComputeViewCoefficients(program);
  FullRefresh(program);

  EvaluateCapacity(d, s);
  // The counter is one past the rows in use, so this holds from 1000 rows on.
  if (d.nextAuxRow > 1000) s(slot::slot63) = 1;

  s(slot::savedTurnAngle) = s(slot::turnAngle);
  s(slot::savedTipAngle) = s(slot::tipAngle);
  if (s(slot::slot3) == 0) s(slot::slot3) = 15;
  SetCode(s, ScaleAxis::AllSides);
  SetCode(s, CursorMode::None);
  s(slot::slot64) = 500;
  s(slot::slot65) = 1;
  s(slot::slot72) = 250;
  s(slot::slot81) = 360;
  s(slot::slot82) = 12;
  s(slot::slot83) = 0;

  // Shown over the drawing, whose lines the file kept.
  if (program.loaded.windowReset) ShowMessage(program.pc, program.session, program.state, WindowResetNotice());
}

}  // namespace korvane
