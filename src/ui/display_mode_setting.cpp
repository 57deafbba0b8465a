#include "ui/display_mode_setting.h"

#include "program_state/display_system.h"

namespace korvane {

void SetDisplayMode(Program& program, std::int16_t code) {
  program.session.displayMode = code;
  program.Screen().SetTextLook(DisplaySystemOf(code).textLook);
}

}  // namespace korvane
