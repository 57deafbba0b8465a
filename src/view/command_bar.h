#pragma once
// The drawing screen's command column: a title, a list of labels and the
// triangle markers on the chosen row, moved with Up and Down and confirmed
// with Enter; the view keys work meanwhile. Every column of commands, the
// drawing screen's bars and the editing sub-menus alike, is one table: its
// title and, per row, the label, what the command needs, the command and
// what follows it. The labels the column shows are the table's.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "program_state/display_system.h"
#include "program_state/program.h"
#include "ui/place.h"

namespace korvane {

// Draws the bar described by `menu` over a cleared command column and puts the
// choice on its first row; leaves the drawing area as the viewport.
void ShowCommandBar(Program& program, MenuState& menu);
// The same with the title alone, for a bar that draws its own rows.
void ShowCommandBarFrame(Program& program, MenuState& menu);

// The menu's prompt on row 1, if it has one; otherwise row 1 keeps what it shows.
void ShowMenuPrompt(platform::Display& screen, int displayMode, const MenuState& menu);

// What a command column puts back over the drawing after a view key repainted it.
enum class AfterRepaint : uint8_t {
  Cross,    // the bars of the drawing screen: the cross, where the screen shows it
  Nothing,  // the editing sub-menus
};

// Lets the user choose a row of `menu`; returns on Enter with currentRow set
// and the drawing area the viewport. The view keys work meanwhile; after pan
// and zoom the menu's prompt is printed again.
void RunCommandBar(Program& program, MenuState& menu, AfterRepaint after = AfterRepaint::Cross);

// Colour 15 on row 1: `message` and the suffix, then a key, which blanks the line again.
void ShowMessage(platform::Pc& pc, const SessionState& session, StateTable& state, const std::string& message);

// What a command needs before it runs; without it the command is refused
// with a message and the column takes the next key.
enum class Needs : uint8_t {
  Nothing,
  Lines,         // "Need image data for this command."
  SelectedLine,  // "A line has not been selected yet. Press Any Key."
};

// True when `program` lacks what `needs` asks; the refusal is then shown and a key waited for.
bool Refused(Program& program, Needs needs);

// What follows a command.
enum class Then : uint8_t {
  KeepBar,          // the column as it stands takes the next key
  RedrawBar,        // the column is shown again, from its title down
  RedrawIfRebuilt,  // after a view over the whole screen: kept where the screen came back as it was,
                    // shown again where the screen was rebuilt
  Leave,            // on to where the row leads
};

// Whether the column stays as it stands, on the screen of `displayMode`, after a command that did not leave.
bool KeepsColumn(int displayMode, Then then);

// One row of a command column. Then::Leave continues at `leadsTo`: a place of
// the screen loop for the drawing screen's bars, an editing command's code
// for the editing sub-menus.
template <class To>
struct CommandRow {
  const char* label;
  Needs needs;
  void (*command)(Program&, int argument);  // none for a row that only leads on
  int argument;
  Then then;
  To leadsTo{};
};

template <class To>
struct CommandMenu {
  const char* title;
  int16_t menuNumber;  // where MenuLabels holds the labels; 0: the column draws its own rows
  std::span<const CommandRow<To>> rows;
  void (*shown)(Program&) = nullptr;                   // what the column shows besides its title and labels, or none
  const char* prompt = nullptr;                        // on row 1 with the column and again after pan and zoom, or none
  bool promptShown = true;                             // false: the prompt comes back after pan and zoom only
  std::optional<int16_t> errorContext = std::nullopt;  // none: the column keeps the context of the one that opened it
  const CommandMenu* blackAndWhite = nullptr;          // shown instead in the black-and-white modes, or none
};

using BarRow = CommandRow<Place>;
using CommandBar = CommandMenu<Place>;

// Writes the column's labels into its menu of `labels`.
template <class To>
void WriteLabels(MenuLabels& labels, const CommandMenu<To>& column) {
  int item = 1;
  for (const CommandRow<To>& row : column.rows) labels(column.menuNumber, item++) = row.label;
}

// Shows `column` on `menu` and runs its commands until one leaves; returns where it leads.
template <class To>
To RunCommandColumn(Program& program, MenuState& menu, const CommandMenu<To>& inColour, AfterRepaint after) {
  const bool blackAndWhite = inColour.blackAndWhite && !ColourScreen(program.session.displayMode);
  const CommandMenu<To>& column = blackAndWhite ? *inColour.blackAndWhite : inColour;
  for (;;) {
    UseMenu(menu, column.title, column.menuNumber, column.rows.size(), column.prompt);
    if (column.errorContext) program.session.errorContext = *column.errorContext;
    if (column.menuNumber != 0)
      ShowCommandBar(program, menu);
    else
      ShowCommandBarFrame(program, menu);
    if (column.shown) column.shown(program);
    if (column.promptShown) ShowMenuPrompt(program.Screen(), program.session.displayMode, menu);
    for (bool kept = true; kept;) {
      RunCommandBar(program, menu, after);
      const CommandRow<To>& row = column.rows[size_t(menu.currentRow - menu.firstRow)];
      if (Refused(program, row.needs)) continue;
      if (row.command) row.command(program, row.argument);
      if (row.then == Then::Leave) return row.leadsTo;
      kept = KeepsColumn(program.session.displayMode, row.then);
    }
  }
}

}  // namespace korvane
