#pragma once
// Everything the program keeps for the whole run, allocated once at start-up:
// the session, the drawing, the state table, the view and the menu labels.
#include <string>

#include "pc/pc.h"
#include "workspace/drawing_database.h"
#include "workspace/graphics_cursor.h"
#include "workspace/load_holding.h"
#include "workspace/menu_labels.h"
#include "workspace/session_state.h"
#include "workspace/state_table.h"
#include "workspace/view_state.h"

namespace korvane {

struct Program {
  explicit Program(platform::Pc& pc) : pc(pc) {}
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
  // What the drawing held as it was last opened or saved (drawing/unsaved_changes.h); empty while none is open.
  std::string keptDrawing;
};

}  // namespace korvane
