#pragma once
// The command column while an editing command runs: its sub-menus, each one
// table of rows drawn and chosen like every bar of the drawing screen, the
// row chooser with its keys, and each sub-menu's prompt.
#include <cstdint>
#include <span>

#include "view/command_bar.h"
#include "workspace/program.h"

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

// One row of a sub-menu: its label, what it needs, what it does with its
// argument, and what follows; Then::Leave continues with `leadsTo`.
struct SubMenuRow {
  const char* label;
  Needs needs;
  void (*act)(Program&, int argument);  // none for a row that only leads on
  int argument;
  Then then;
  EditCode leadsTo = edit_code::kLeave;
};

struct SubMenu {
  const char* title;
  int16_t menuNumber;          // where MenuLabels holds the labels; 0: the sub-menu draws its own rows
  const char* prompt;          // printed again after pan and zoom, or none
  bool promptShown;            // the prompt is printed when the sub-menu is drawn too
  void (*shown)(Program&);     // what the sub-menu shows besides its title and labels, or none
  std::span<const SubMenuRow> rows;
  const SubMenu* blackAndWhite = nullptr;  // shown instead in the black-and-white modes, or none
};

// Writes the sub-menu's labels into its menu of `labels`.
void WriteSubMenuLabels(MenuLabels& labels, const SubMenu& menu);

// The drawing area as the viewport, with the window the editing command
// entered with (the window copy, its y values times the aspect).
void ReestablishDrawingWindow(Program& program);

// Wipes the command column, prints the title and the labels of `menu`'s
// menu, and puts the choice on row 5; the drawing window is set again.
void DrawSubMenu(Program& program, MenuState& menu);
// The same without the labels, for a sub-menu that draws its own rows.
void DrawSubMenuFrame(Program& program, MenuState& menu);

// Lets the user choose a row of `menu`: Up and Down move the markers without
// wrapping, the view keys work, Z and P pan and zoom without the key panel,
// Enter returns the row, which stays current.
int RowChooser(Program& program, MenuState& menu);

// Draws `sub` on `menu`, then chooses and runs its rows until one leads on;
// returns the code that follows.
EditCode RunSubMenu(Program& program, MenuState& menu, const SubMenu& sub);

}  // namespace korvane
