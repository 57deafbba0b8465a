/*
 * Passes the window copy as the source, so callers cannot pick another window.
 */
#include "edit/sub_menu.h"

#include "view/projection.h"

namespace korvane {

void ReestablishDrawingWindow(platform::Display& screen, const StateTable& state, const ViewState& view) {
  SetDrawingWindow(screen, state, view, WindowSource::WindowCopy);
}

}  // namespace korvane
