/*
 * Sets a text colour only as far as the display mode allows: one test decides for text screens,
 * the display system's graphicsText for the drawing screen.
 */
#include "ui/text_colour.h"

#include "program_state/display_system.h"

namespace korvane {

void TextColour(platform::Display& screen, int displayMode, int foreground) {
  if (TextColoursInUse(displayMode)) screen.SetColour(foreground, 0);
}

void DrawingTextColour(platform::Display& screen, int displayMode, int colour) {
  switch (DisplaySystemOf(displayMode).graphicsText) {
    case GraphicsText::ForegroundOnBlack: screen.SetColour(colour, 0); break;
    case GraphicsText::ForegroundOnly: screen.SetColour(colour); break;
    case GraphicsText::Unchanged: break;
  }
}

}  // namespace korvane
