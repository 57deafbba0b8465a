/*
 * Checks the text menus in three steps: the labels filled from the tables, the tables themselves,
 * and a run driven by scripted keys. The tables and the screen share one numbering, with a menu's
 * first row on screen row 5, so table index r is row r + 5 and label item r + 1. The run ties them
 * together by comparing the returned row, the current row and the printed label.
 */
#include "ui/text_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace korvane {
namespace {

// The labels every text menu shows, written from the menus' own tables:
// twelve characters each, a blank before and after, blank rows as blanks.
TEST(FillTextMenuLabels, WritesTheThreeMenusFromTheirTables) {
  const char* const kExpected[3][8] = {
      {" NO         ", " YES        ", "", "", "", "", "", ""},
      {" 3D DRAW    ", " DIRECTORY  ", " TEMPLATE   ", " DISPLAY    ", " SAVE SETUP ", " SHAREWARE  ", "",
       " QUIT       "},
      {" CGA        ", " EGA        ", " VGA        ", "", " MAIN MENU  ", "", "", ""},
  };
  MenuLabels labels;
  // Put in an item beyond the eight shown, so that the test fails if filling leaves old labels
  // standing.
  labels(2, 12) = "left over";
  FillTextMenuLabels(labels);
  for (int menu = 1; menu <= 3; ++menu) {
    for (int item = 1; item <= 8; ++item) {
      // An empty entry in kExpected stands for twelve blanks, unlike items 9 to 14, which must be
      // truly empty strings.
      const std::string expected =
          *kExpected[menu - 1][item - 1] ? kExpected[menu - 1][item - 1] : std::string(12, ' ');
      EXPECT_EQ(labels(menu, item), expected) << menu << "," << item;
    }
    for (int item = 9; item <= 14; ++item) EXPECT_EQ(labels(menu, item), "") << menu << "," << item;
  }
}

// Each menu's title, its menu of labels, how far the highlight goes, and what each row leads to.
TEST(TextMenus, EachTableHoldsItsRowsAndWhatTheyLeadTo) {
  const struct {
    const TextMenu* menu;
    const char* title;
    // The first index into MenuLabels; the quit, save setup and template menus share number 1 and
    // so its NO and YES labels.
    int16_t menuNumber;
    // No place means that the row itself names none, as for YES, the blank rows and the three
    // display systems.
    std::vector<std::optional<Place>> leadsTo;
    std::vector<int16_t> displayModes;
  } cases[] = {
      {&kMainMenu,
       "MAIN MENU  ",
       2,
       {Place::ChooseDrawing, Place::DirectorySetting, Place::TemplateMenu, Place::DisplayMenu, Place::SaveSetupMenu,
        Place::InformationPages, std::nullopt, Place::QuitMenu},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {&kQuitMenu, "QUIT MENU  ", 1, {Place::MainMenu, std::nullopt}, {0, 0}},
      {&kSaveSetupMenu, "SAVE SETUP ", 1, {Place::MainMenu, std::nullopt}, {0, 0}},
      {&kTemplateMenu, "TEMPLATE   ", 1, {Place::MainMenu, std::nullopt}, {0, 0}},
      {&kDisplayMenu,
       "DISPLAY  ",
       3,
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Place::MainMenu},
       {display_mode::kCga, display_mode::kEga, display_mode::kVga, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_STREQ(c.menu->title, c.title);
    EXPECT_EQ(c.menu->menuNumber, c.menuNumber);
    // Stops the test on a length mismatch, since the loop below indexes the table by the expected
    // list. A new case needs as many displayModes as leadsTo entries.
    ASSERT_EQ(c.menu->rows.size(), c.leadsTo.size());
    for (size_t r = 0; r < c.leadsTo.size(); ++r) {
      EXPECT_EQ(c.menu->rows[r].leadsTo, c.leadsTo[r]) << "row " << r + 5;
      EXPECT_EQ(c.menu->rows[r].displayMode, c.displayModes[r]) << "row " << r + 5;
    }
  }
}

// Enter hands back the highlighted row of the menu's table, the blank one too.
TEST(RunTextMenu, ReturnsTheRowOfTheTable) {
  const struct {
    const char* keys;
    // Six steps down from row 5 reach the blank row 11; Up on the first row does nothing, so one
    // Down then gives row 6.
    int row;
  } cases[] = {{"{Enter}", 5}, {"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 11}, {"{Up}{Down}{Enter}", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testing::Harness pc(c.keys);
    Program& p = pc.program();
    FillTextMenuLabels(p.labels);
    ShowTextMenu(p, kMainMenu);
    const TextMenuRow& chosen = RunTextMenu(p, kMainMenu);
    EXPECT_EQ(p.menu.currentRow, c.row);
    // Compares addresses, so an equal copy of the row would fail; the result must refer into the
    // menu's own table.
    EXPECT_EQ(&chosen, &kMainMenu.rows[size_t(c.row - 5)]);
    // The markers take the place of the label's first and last blanks, in columns 69 and 80,
    // leaving its middle ten characters. Row 6 is item 2, so it reads "DIRECTORY " between them.
    EXPECT_EQ(pc.At(c.row, 69, 12), "►" + p.labels(2, c.row - 4).substr(1, 10) + "◄");
  }
}

}  // namespace
}  // namespace korvane
