#pragma once
// The main menu, the hub of the text side, and the quit menu.
#include "ui/place.h"
#include "program_state/program.h"

namespace korvane {

Place ShowMainMenu(Program& program);
// The key loop.
Place RunMainMenu(Program& program);
Place QuitMenu(Program& program);

}  // namespace korvane
