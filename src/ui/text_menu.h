#pragma once
// The text-mode menus: a column of eight 12-character rows at the right edge
// of the title screen (columns 69 to 80, rows 5 to 12), a title above, and
// the arrows on the highlighted row. Up, Down and Enter are the only keys.
// Each menu is one table: its title, where MenuLabels holds its labels, and
// its rows, each with its label and what choosing it does.
#include <cstdint>
#include <optional>
#include <span>

#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

struct TextMenuRow {
  const char* label;                            // without the blank before it; empty for a blank row
  std::optional<Place> leadsTo = std::nullopt;  // where choosing it continues; none: the menu's own action
  int16_t displayMode = 0;                      // the display system a DISPLAY row chooses; 0 for none
};

struct TextMenu {
  const char* title;  // padded with blanks, as it stands above the rows
  int16_t menuNumber;
  std::span<const TextMenuRow> rows;  // every row can be highlighted
};

extern const TextMenu kMainMenu, kQuitMenu, kSaveSetupMenu, kTemplateMenu, kDisplayMenu;

// Writes the labels of menus 1 to 3 from their tables (items 9 to 14 stay empty).
void FillTextMenuLabels(MenuLabels& labels);

// Makes `menu` the one in use and draws it; the highlight goes to row 5.
void ShowTextMenu(Program& program, const TextMenu& menu);

// Moves the highlight until Enter; menu.currentRow then holds the chosen row,
// which is returned.
const TextMenuRow& RunTextMenu(Program& program, const TextMenu& menu);

}  // namespace korvane
