#include "edit/sub_menu.h"

#include "view/projection.h"

namespace korvane {

void ReestablishDrawingWindow(Program& program) {
  SetDrawingWindow(program.Screen(), program.state, program.view, WindowSource::WindowCopy);
}

}  // namespace korvane
