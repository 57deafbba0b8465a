#pragma once
// Pan and zoom: moving and resizing the drawing window so that any part of
// the drawing can be looked at more closely. Each step repaints the drawing
// area from the stored projected points and, on the active drawing screen,
// puts the rubber band and the cursor cross back; the projection itself
// never changes here.
#include <cstdint>

#include "program_state/program.h"
#include "view/pan_zoom_rules.h"

namespace korvane {

// Who opens it: the view menu's row shows the key panel in the command
// column; the Z and P keys, wherever they work, do not.
enum class PanZoomCaller : int16_t { KeyPanel = 1, NoPanel = 25 };

// Runs until Esc. The window and the zoom level stay as left, and the drawing
// screen's copy of the window follows. With the key panel the command column
// shows it until the caller draws its own again. The rubber band, when the
// cursor draws, is painted in rubberColour.
void PanZoom(Program& program, PanZoomCaller caller);

}  // namespace korvane
