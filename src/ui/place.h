#pragma once
// Where the program continues next. Every screen returns one of these, so that
// the error handler and every "continue at" of a screen name the same places.
#include <cstdint>

namespace korvane {

enum class Place : uint8_t {
  StartUp,           // the start of the run
  ReadSetup,         // the setup file, read once at start-up
  StartUpLabels,     // start-up from the filling of the text-menu labels on
  TitleScreen,       // the title screen is built, then the main menu
  MainMenu,          // the main menu, drawn and run
  MainMenuKeys,      // the main menu's key loop, without redrawing
  ChooseDrawing,     // 3D DRAW
  DirectorySetting,  // DIRECTORY
  TemplateMenu,      // TEMPLATE
  DisplayMenu,       // DISPLAY
  SaveSetupMenu,     // SAVE SETUP
  InformationPages,  // SHAREWARE
  QuitMenu,          // QUIT
  GivenDrawing,      // the drawing named at start, taken as if chosen in 3D DRAW
  StartDrawing,      // the chosen drawing is opened on the drawing screen
  ImageMenu,         // the drawing screen's image menu
  ViewMenu,          // the drawing screen's view menu
  DeleteAll,         // ERASE ALL: the DELETE ALL question
  ConfirmLeave,      // MAIN MENU: the CONFIRM question
  SaveAndEnd,        // the window was closed with the drawing to be saved first
  End,               // the program ends
  Count
};

}  // namespace korvane
