#include "browse/browse_screens.h"

#include <memory>

#include "browse/choose_drawing.h"

namespace korvane {

void RegisterBrowseScreens(ScreenLoop& loop) {
  // Shared, because a Screen is copied; the one set of tables lives as long as the loop's screen.
  auto lists = std::make_shared<FileSelectLists>();
  loop.Register(Place::ChooseDrawing, [lists](Program& p) { return ChooseDrawing(p, *lists); });
}

}  // namespace korvane
