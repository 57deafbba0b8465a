#include "edit/edit_command.h"

#include "edit/line_selection.h"
#include "edit/move_menu.h"
#include "edit/scale_menu.h"

namespace korvane {
namespace {

// An editing command joins here with its code and its sub-menu.
constexpr struct {
  EditCode code;
  const SubMenu* menu;
} kCommands[] = {
    {edit_code::kMove, &kMoveMenu},
    {edit_code::kScale, &kScaleMenu},
    {edit_code::kSelect, &kSelectMenu},
};

const SubMenu& MenuFor(EditCode code) {
  for (const auto& c : kCommands)
    if (c.code == code) return *c.menu;
  return kScaleMenu;
}

}  // namespace

void EditCommand(Program& program, EditCode code) {
  // The window the command draws through for the rest of the call; the
  // bars of the drawing screen keep their own copy of it.
  TakeWindowCopy(program);
  MenuState menu;  // the sub-menus' own, apart from the bar that called
  while (code != edit_code::kLeave) code = RunSubMenu(program, menu, MenuFor(code));
}

void FillEditLabels(MenuLabels& labels) {
  for (const auto& c : kCommands) WriteSubMenuLabels(labels, *c.menu);
}

}  // namespace korvane
