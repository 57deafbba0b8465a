#include "edit/sub_menu.h"

#include "view/projection.h"

namespace korvane {

void ReestablishDrawingWindow(Program& program) { SetDrawingWindow(program, WindowSource::WindowCopy); }

void DrawSubMenu(Program& program, MenuState& menu) { ShowCommandBar(program, menu); }
void DrawSubMenuFrame(Program& program, MenuState& menu) { ShowCommandBarFrame(program, menu); }

}  // namespace korvane
