#pragma once
// The label table shared by the text menus and the drawing screen's command
// columns, and the record that describes the menu in use.
#include <cstdint>
#include <string>

#include "workspace/fixed_table.h"

namespace korvane {

// 32 menus of 14 labels, addressed (menu, item) from 1.
using MenuLabels = Table2<std::string, 32, 14>;

struct MenuState {
  std::string title;       // printed above the items
  int16_t menuNumber = 0;  // which menu of MenuLabels is shown
  int16_t lastOffset = 0;  // selectable items minus one
  int16_t firstRow = 5;    // screen row of item 1
  int16_t currentRow = 5;  // highlighted screen row
};

}  // namespace korvane
