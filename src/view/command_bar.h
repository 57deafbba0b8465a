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

// Lets the user choose a row of `menu`; returns on Enter with currentRow set.
// The bar's `prompt`, if any, is printed again after pan and zoom.
void RunCommandBar(Program& program, MenuState& menu, const char* prompt = nullptr);

// Colour 15 on row 1: `message` and the suffix, then a key, which blanks the line again.
void ShowMessage(Program& program, const std::string& message);

// What a command needs before it runs.
enum class Needs : uint8_t {
  Nothing,
  Lines,  // on a drawing without lines it is refused: "Need image data for this command."
};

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
