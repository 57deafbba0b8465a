#include "edit/edit_command.h"

#include "edit/colours_menu.h"
#include "edit/line_selection.h"
#include "edit/move_menu.h"
#include "edit/scale_menu.h"
#include "view/plan_view.h"
#include "view/projection.h"

namespace korvane {
namespace {

// The plan view is a display only, without a sub-menu; a key ends it.
EditCode RunPlanView(Program& program, MenuState&) {
  PlanView(program);
  return edit_code::kLeave;
}

// An editing command joins here with its code and either its sub-menu, run
// row by row, or the function that runs it.
constexpr struct {
  EditCode code;
  const SubMenu* menu;
  EditCode (*run)(Program&, MenuState&);
} kCommands[] = {
    {edit_code::kMove, &kMoveMenu, nullptr},
    {edit_code::kScale, &kScaleMenu, nullptr},
    {edit_code::kSelect, &kSelectMenu, nullptr},
    {edit_code::kPlanView, nullptr, RunPlanView},
    {edit_code::kColours, &kColoursMenu, nullptr},
    {edit_code::kBackgroundList, &kBackgroundList, nullptr},
    {edit_code::kPaletteList, &kPaletteList, nullptr},
    {edit_code::kLineColourList, &kLineColourList, nullptr},
    {edit_code::kEditLineList, &kEditLineList, nullptr},
};

EditCode Run(Program& program, MenuState& menu, EditCode code) {
  for (const auto& c : kCommands)
    if (c.code == code) return c.menu ? RunSubMenu(program, menu, *c.menu) : c.run(program, menu);
  return RunSubMenu(program, menu, kScaleMenu);
}

}  // namespace

void EditCommand(Program& program, EditCode code) {
  // The window the command draws through for the rest of the call; the
  // bars of the drawing screen keep their own copy of it.
  TakeWindowCopy(program.view);
  MenuState menu;  // the sub-menus' own, apart from the bar that called
  while (code != edit_code::kLeave) code = Run(program, menu, code);
}

void EnterEditCommand(Program& program, int code) { EditCommand(program, EditCode(code)); }

void FillEditLabels(MenuLabels& labels) {
  // The colour lists draw their own rows.
  for (const auto& c : kCommands)
    if (c.menu && c.menu->menuNumber != 0) WriteLabels(labels, *c.menu);
}

}  // namespace korvane
