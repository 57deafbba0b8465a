#include "ui/text_colour.h"

namespace korvane {

void TextColour(Program& program, int foreground) {
  if (TextColoursInUse(program.session.displayMode)) program.Screen().SetColour(foreground, 0);
}

}  // namespace korvane
