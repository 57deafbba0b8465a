#pragma once
// The drawing screen's command column: a title, a list of labels and the
// triangle markers on the chosen row, moved with Up and Down and confirmed
// with Enter. The preset views, the axes and the repaint keys work in every bar.
#include "workspace/program.h"

namespace korvane {

// Clears the label table and writes the labels of every graphics bar.
void FillCommandLabels(MenuLabels& labels);

// Draws the bar described by program.menu over a cleared command column and
// puts the chosen row on row 5; leaves the drawing area as the viewport.
void ShowCommandBar(Program& program);

// Lets the user choose a row; returns on Enter with menu.currentRow set.
void RunCommandBar(Program& program);

// The prompt of the DELETE ALL and CONFIRM bars.
void ShowConfirmPrompt(Program& program);

// Colour 15 on row 1: `message` and the suffix, then a key, which blanks the line again.
void ShowMessage(Program& program, const std::string& message);

// The cross is shown while the drawing screen is active and not full.
void DrawCrossWhenActive(Program& program);

}  // namespace korvane
