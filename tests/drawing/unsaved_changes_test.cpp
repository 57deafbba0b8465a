#include "drawing/unsaved_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/save_drawing.h"
#include "edit/edit_fixture.h"

namespace korvane {
namespace {

using testing::EditHarness;

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Down}";
  return keys;
}

// The image menu's rows, as Downs from XYZ VP.
constexpr int kMove = 1, kLines = 3, kMoveCursor = 4, kColours = 5, kEraseAll = 8, kSaveFile = 9, kViewMenu = 10,
              kMainMenu = 11;

std::string Row(int downs) { return Downs(downs) + "{Enter}"; }

// What the window's close and the page's leaving ask, through the PC: the
// drawing was opened with two lines, then the keys were typed in its image menu.
TEST(UnsavedChanges, AreWhatASaveWouldWriteAndTheOpenedFileWouldNot) {
  struct Case {
    const char* what;
    std::string keys;
    bool unsaved;
  } cases[] = {
      {"nothing typed", "", false},
      {"a walk through the menus", Row(kViewMenu) + Downs(5) + "{Enter}", false},
      {"the cursor moved, no line drawn", Row(kMoveCursor) + "{Right}{Right}{Up}{Esc}", false},
      {"a line drawn", Row(kLines) + "{Enter}{Right}{Right}{Enter}{Esc}", true},
      {"the lines moved", Row(kMove) + "{Down}{Enter}", true},
      {"every line erased", Row(kEraseAll) + "{Down}{Enter}", true},
      {"the background colour changed", Row(kColours) + "{Enter}{Down}{Enter}", true},
      {"the axes shown (a setting)", "{F8}", true},
      {"the axes shown and hidden again", "{F8}{F8}", false},
      {"another view", "{F3}", true},
      {"zoomed (the window)", "z{PgDn}{Enter}", true},
      {"a change, then SAVE FILE", "{F8}" + Row(kSaveFile) + "x", false},
      {"SAVE FILE, then a change", Row(kSaveFile) + "x{F8}", true},
      {"a change, then the drawing screen left for the main menu", "{F8}" + Row(kMainMenu) + "{Down}{Enter}", false},
  };
  for (const Case& c : cases) {
    EditHarness pc(3, c.keys, {{{0, 0, 0}, {1000, 0, 0}}, {{1000, 0, 0}, {1000, 1000, 0}}});
    MarkDrawingSaved(pc.program());
    ASSERT_FALSE(pc.backend().HoldsUnsavedWork()) << c.what << ": just opened";
    pc.Run();
    EXPECT_EQ(pc.backend().HoldsUnsavedWork(), c.unsaved) << c.what;
  }
}

TEST(UnsavedChanges, NoneBeforeADrawingIsOpenedNorAfterTheProgramIsGone) {
  testing::Harness pc("");
  EXPECT_FALSE(pc.backend().HoldsUnsavedWork()) << "no drawing on the drawing screen";
  EXPECT_FALSE(HoldsUnsavedChanges(pc.program()));
}

}  // namespace
}  // namespace korvane
