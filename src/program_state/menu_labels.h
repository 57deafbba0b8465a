#pragma once
// The label table shared by the text menus and the drawing screen's command
// columns, and the record that describes the menu in use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "program_state/fixed_table.h"

namespace korvane {

// 32 menus of 14 labels, addressed (menu, item) from 1.
using MenuLabels = Table2<std::string, 32, 14>;

// The menus of MenuLabels. The text menus and the graphics command columns
// share the table: the drawing screen fills it anew, the title screen again.
namespace menu_number {
// Text menus.
inline constexpr std::int16_t kNoYes = 1;  // QUIT, SAVE SETUP
inline constexpr std::int16_t kMain = 2;
inline constexpr std::int16_t kDisplay = 3;
// Command columns of the drawing screen.
inline constexpr std::int16_t kConfirm = 2;    // CANCEL, RETURN
inline constexpr std::int16_t kDeleteAll = 4;  // NO, YES
inline constexpr std::int16_t kImage = 5;
inline constexpr std::int16_t kView = 7;
inline constexpr std::int16_t kMove = 11;
inline constexpr std::int16_t kScale = 12;
inline constexpr std::int16_t kColours = 21;
inline constexpr std::int16_t kDegreeSteps = 22;  // the degree steps of XYZ VP
inline constexpr std::int16_t kUnitSteps = 23;    // the drawing units of F9
inline constexpr std::int16_t kSelect = 27;
}  // namespace menu_number

struct MenuState {
  std::string title;             // printed above the items
  int16_t menuNumber = 0;        // which menu of MenuLabels is shown
  int16_t lastOffset = 0;        // selectable items minus one
  int16_t firstRow = 5;          // screen row of item 1
  int16_t currentRow = 5;        // highlighted screen row
  const char* prompt = nullptr;  // a command column's prompt, printed again after pan and zoom; or none
};

// Makes a menu the one in use: its title, where MenuLabels holds its labels,
// its number of rows and its prompt.
inline void UseMenu(MenuState& menu, const char* title, std::int16_t menuNumber, std::size_t rows,
                    const char* prompt = nullptr) {
  menu.title = title;
  menu.menuNumber = menuNumber;
  menu.lastOffset = std::int16_t(rows - 1);
  menu.prompt = prompt;
}

}  // namespace korvane
