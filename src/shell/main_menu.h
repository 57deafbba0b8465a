#pragma once
// The main menu, the hub of the text side, and the quit menu.
#include "ui/place.h"
#include "workspace/program.h"

namespace korvane {

class ScreenLoop;

Place ShowMainMenu(Program& program);
// The key loop; `loop` tells which items' screens the program has.
Place RunMainMenu(Program& program, const ScreenLoop& loop);
Place QuitMenu(Program& program);

}  // namespace korvane
