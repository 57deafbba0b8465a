#pragma once
// The rules of pan and zoom, apart from the screen: what one key does to the
// window and the zoom level.
#include <cstdint>

#include "pc/key.h"

namespace korvane {

// The window's corners in drawing units.
struct PanZoomWindow {
  double x1, y1, x2, y2;
  friend bool operator==(const PanZoomWindow&, const PanZoomWindow&) = default;
};

// Where pan and zoom stand: the window, the zoom level (8 normal, 1 closest)
// and the level the window was last zoomed to, which the next zoom counts from.
struct PanZoomView {
  PanZoomWindow window;
  int level, previous;
  friend bool operator==(const PanZoomView&, const PanZoomView&) = default;
};

enum class PanZoomOutcome {
  Ignored,  // not a key of pan and zoom
  Refused,  // past the edge of the space, a level past 1 or 8, or a window the screen cannot show: a beep
  Panned,   // the window moved; the drawing is repainted
  Zoomed,   // the window and the level changed (R included); repainted, the level shown
  Ended,    // Esc
};

struct PanZoomStep {
  PanZoomOutcome outcome;
  PanZoomView view;  // as it stands after the key; unchanged unless panned or zoomed
};

// What `key` does from `now`.
PanZoomStep StepPanZoom(const PanZoomView& now, platform::Key key);

// The zoom level as the user sees it: 1 ("Normal") for zoomLevel 8 up to 8 for zoomLevel 1.
inline int ShownZoomLevel(int zoomLevel) { return 9 - zoomLevel; }

}  // namespace korvane
