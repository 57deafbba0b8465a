#pragma once
// The command column while an editing command runs: its sub-menus, each one
// table of rows drawn, chosen and run like every bar of the drawing screen.
#include <cstdint>
#include <span>

#include "program_state/program.h"
#include "view/command_bar.h"

namespace korvane {

// What `EditCommand` continues with: another editing command's code, or leave.
using EditCode = int16_t;

namespace edit_code {
inline constexpr EditCode kLeave = 0;  // back to the bar that called
inline constexpr EditCode kMove = 1;
inline constexpr EditCode kScale = 2;
inline constexpr EditCode kSelect = 4;
inline constexpr EditCode kPlanView = 11;
inline constexpr EditCode kColours = 25;
// The colour lists COLORS leads to; no bar enters them.
inline constexpr EditCode kBackgroundList = 101;
inline constexpr EditCode kPaletteList = 102;
inline constexpr EditCode kLineColourList = 103;
inline constexpr EditCode kEditLineList = 104;
}  // namespace edit_code

// The sub-menus are command columns whose rows lead on to an editing command's code.
using SubMenuRow = CommandRow<EditCode>;
using SubMenu = CommandMenu<EditCode>;

// The drawing area as the viewport, with the window the editing command
// entered with (the window copy, its y values times the aspect).
void ReestablishDrawingWindow(platform::Display& screen, const StateTable& state, const ViewState& view);

// Draws `sub` on `menu`, then chooses and runs its rows until one leads on;
// returns the code that follows. A view key's repaint in a sub-menu leaves the
// cross away.
inline EditCode RunSubMenu(Program& program, MenuState& menu, const SubMenu& sub) {
  return RunCommandColumn(program, menu, sub, AfterRepaint::Nothing);
}

}  // namespace korvane
