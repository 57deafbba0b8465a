#pragma once
// The drawing screen's command column: a title, a list of labels and the
// triangle markers on the chosen row, moved with Up and Down and confirmed
// with Enter; the view keys work meanwhile. A bar of commands is one table:
// its title and, per row, the label, the command, whether it needs lines and
// what follows it. The labels the column shows are the table's.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ui/place.h"
#include "workspace/program.h"

namespace korvane {

// Draws the bar described by `menu` over a cleared command column and puts the
// choice on its first row; leaves the drawing area as the viewport.
void ShowCommandBar(Program& program, MenuState& menu);
// The same with the title alone, for a bar that draws its own rows.
void ShowCommandBarFrame(Program& program, MenuState& menu);

// Makes a command column the menu in use: its title, where MenuLabels holds
// its labels, its number of rows and its prompt.
void UseMenu(MenuState& menu, const char* title, int16_t menuNumber, size_t rows, const char* prompt);

// The menu's prompt on row 1, if it has one; otherwise row 1 keeps what it shows.
void ShowMenuPrompt(Program& program, const MenuState& menu);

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
void ShowMessage(Program& program, const std::string& message);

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
  KeepBar,          // the bar as it stands takes the next key
  RedrawBar,        // the bar is shown again, from its title down
  RedrawIfRebuilt,  // after a view over the whole screen: kept where the screen came back as it was,
                    // shown again where the screen was rebuilt
  Leave,            // on to the row's place
};

struct BarRow {
  const char* label;
  Needs needs;
  void (*command)(Program&);   // none for a row that only leaves, or whose command is still to come
  Then then;
  Place leaveTo = Place::End;  // where Leave continues
};

struct CommandBar {
  const char* title;
  int16_t menuNumber;                   // where MenuLabels holds the bar's labels
  std::optional<int16_t> errorContext;  // none: the bar keeps the context of the bar that opened it
  const char* prompt;                   // printed on the prompt line when the bar is shown, or none
  void (*shown)(Program&);              // what the bar shows besides its column, or none
  std::span<const BarRow> rows;
};

// Writes the bar's labels into its menu of `labels`.
void WriteBarLabels(MenuLabels& labels, const CommandBar& bar);

// Shows `bar` on `menu` and runs its commands until one leaves; returns the place to continue at.
Place RunBar(Program& program, MenuState& menu, const CommandBar& bar);

}  // namespace korvane
