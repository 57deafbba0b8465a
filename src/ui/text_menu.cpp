#include "ui/text_menu.h"

#include <string>

#include "ui/row_chooser.h"
#include "ui/text_colour.h"

namespace korvane {
namespace {

constexpr int kItemColumn = 69, kLabelWidth = 12, kRows = 8;

// NO comes back to the main menu wherever it stands; YES is each menu's own.
constexpr TextMenuRow kNoYesRows[] = {{"NO", Place::MainMenu}, {"YES"}};

// The blank row leaves the highlight where it is.
constexpr TextMenuRow kMainMenuRows[] = {
    {"3D DRAW", Place::ChooseDrawing},
    {"DIRECTORY", Place::DirectorySetting},
    {"TEMPLATE", Place::TemplateMenu},
    {"DISPLAY", Place::DisplayMenu},
    {"SAVE SETUP", Place::SaveSetupMenu},
    {"SHAREWARE", Place::InformationPages},
    {""},
    {"QUIT", Place::QuitMenu},
};

constexpr TextMenuRow kDisplayMenuRows[] = {
    {"CGA", std::nullopt, display_mode::kCga},
    {"EGA", std::nullopt, display_mode::kEga},
    {"VGA", std::nullopt, display_mode::kVga},
    {""},
    {"MAIN MENU", Place::MainMenu},
};

}  // namespace

const TextMenu kMainMenu{"MAIN MENU  ", menu_number::kMain, kMainMenuRows};
const TextMenu kQuitMenu{"QUIT MENU  ", menu_number::kNoYes, kNoYesRows};
const TextMenu kSaveSetupMenu{"SAVE SETUP ", menu_number::kNoYes, kNoYesRows};
const TextMenu kTemplateMenu{"TEMPLATE   ", menu_number::kNoYes, kNoYesRows};
const TextMenu kDisplayMenu{"DISPLAY  ", menu_number::kDisplay, kDisplayMenuRows};

void FillTextMenuLabels(MenuLabels& labels) {
  // The NO and YES rows are the same in every menu that asks.
  for (const TextMenu* menu : {&kQuitMenu, &kMainMenu, &kDisplayMenu}) {
    for (int item = 1; item <= kRows; ++item) {
      std::string& label = labels(menu->menuNumber, item);
      // A blank before and after every label, so that the arrows never cover a letter.
      const char* text = size_t(item) <= menu->rows.size() ? menu->rows[size_t(item - 1)].label : "";
      label = *text ? " " + std::string(text) : "";
      label.resize(kLabelWidth, ' ');
    }
    for (int item = kRows + 1; item <= 14; ++item) labels(menu->menuNumber, item).clear();
  }
}

void ShowTextMenu(Program& program, const TextMenu& textMenu) {
  MenuState& menu = program.menu;
  platform::Display& screen = program.Screen();
  UseMenu(menu, textMenu.title, textMenu.menuNumber, textMenu.rows.size());
  menu.firstRow = 5;
  menu.currentRow = menu.firstRow;
  TextColour(program.Screen(), program.session.displayMode, 14);
  screen.Locate(3, 70);
  screen.Print(menu.title);
  TextColour(program.Screen(), program.session.displayMode, 15);
  // All eight rows, so that nothing of a longer menu is left behind.
  for (int item = 1; item <= kRows; ++item) {
    screen.Locate(menu.firstRow + item - 1, kItemColumn);
    screen.Print(program.labels(menu.menuNumber, item));
  }
  MarkRow(program.Screen(), menu, kTextMenuChooser);
}

const TextMenuRow& RunTextMenu(Program& program, const TextMenu& menu) {
  ChooseRow(program.pc, program.session.displayMode, program.menu, kTextMenuChooser);
  return menu.rows[size_t(program.menu.currentRow - program.menu.firstRow)];
}

}  // namespace korvane
