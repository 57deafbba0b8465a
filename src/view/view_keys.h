#pragma once
// The view keys, the same wherever the drawing is on screen (every command
// column, the cursor): F2 to F6 the preset views, F8 the space axes on or off,
// F10 a repaint, Z or P (either case) pan and zoom without its key panel.
// Each repaints the drawing area; the caller then puts back what it shows
// over the drawing.
#include <cstdint>

#include "pc/key.h"
#include "program_state/program.h"

namespace korvane {

enum class ViewKeyEffect : uint8_t {
  None,       // not a view key: nothing happened
  NewView,    // a preset view: projections rebuilt, so the caller's own (the cursor's) are stale
  Repainted,  // the same view painted again
  PanZoomed,  // pan and zoom has run: the window may have moved, the cursor and its rubber band are
              // back, the prompt line is blank
};

// Handles `key` when it is a view key; after one, the drawing area is the
// viewport with the drawing window set.
ViewKeyEffect HandleViewKey(Program& program, platform::Key key);

}  // namespace korvane
