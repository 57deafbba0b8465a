#pragma once
// Everything the program keeps for the whole run, allocated once at start-up:
// the session, the drawing, the state table, the view and the menu labels.
#include <optional>
#include <string>

#include "pc/pc.h"
#include "program_state/drawing_database.h"
#include "program_state/graphics_cursor.h"
#include "program_state/load_holding.h"
#include "program_state/menu_labels.h"
#include "program_state/session_state.h"
#include "program_state/state_table.h"
#include "program_state/view_state.h"

namespace korvane {

struct Program {
  explicit Program(platform::Pc& pc) : pc(pc) {}
  // The host must not ask a program that is gone whether it holds unsaved work.
  ~Program() { pc.WatchUnsavedWork(nullptr); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Pc& pc;
  platform::Display& Screen() { return pc.Screen(); }

  SessionState session;
  StateTable state;
  DrawingDatabase drawing;
  GraphicsCursor cursor;
  MenuLabels labels;
  MenuState menu;
  ViewState view;
  LoadHolding loaded;  // between loading a drawing and applying its settings
  // The drawing screen's drawing as it was opened or last saved, in the form
  // drawing/unsaved_changes.h compares; none while no drawing is on the screen.
  std::optional<std::string> drawingAsSaved;
};

}  // namespace korvane
