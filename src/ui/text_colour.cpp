#include "ui/text_colour.h"

#include "program_state/display_system.h"

namespace korvane {

void TextColour(Program& program, int foreground) {
  if (TextColoursInUse(program.session.displayMode)) program.Screen().SetColour(foreground, 0);
}

void DrawingTextColour(Program& program, int colour) {
  switch (DisplaySystemOf(program.session.displayMode).graphicsText) {
    case GraphicsText::ForegroundOnBlack: program.Screen().SetColour(colour, 0); break;
    case GraphicsText::ForegroundOnly: program.Screen().SetColour(colour); break;
    case GraphicsText::Unchanged: break;
  }
}

}  // namespace korvane
