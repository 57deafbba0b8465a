#pragma once
// The main menu, the hub of the text side, and the quit menu.
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

Place ShowMainMenu(Program& program);
// The key loop.
Place RunMainMenu(Program& program);
Place QuitMenu(Program& program);

}  // namespace korvane
