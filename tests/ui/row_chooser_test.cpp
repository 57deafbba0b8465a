#include "ui/row_chooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/harness.h"

namespace korvane {
namespace {

using platform::Key;
using testing::Harness;
namespace scan = platform::scan;

// A menu of four rows, 5 to 8, chosen by each chooser: where the markers end,
// and the key handed back (none: Enter chose the row).
TEST(ChooseRow, MovesWithoutWrappingChoosesOnEnterAndHandsOnOnlyWhereAsked) {
  const struct {
    const char* keys;
    bool textMenu;  // otherwise the drawing screen's command column
    int row;
    std::optional<Key> handedOn;
  } cases[] = {
      {"{Enter}", true, 5, std::nullopt},
      {"{Up}{Up}{Enter}", true, 5, std::nullopt},                        // no wrap at the first row
      {"{Down}{Down}{Down}{Down}{Down}{Enter}", true, 8, std::nullopt},  // nor at the last
      {"{Down}{Down}{Up}{Enter}", true, 6, std::nullopt},
      {"{Esc}a{F1}{F8}{Left}z{Tab}{Down}{Enter}", true, 6, std::nullopt},  // a text menu ignores them
      {"{Down}{Enter}", false, 6, std::nullopt},
      {"{Up}{Down}{F8}", false, 6, Key::Extended(scan::F8)},
      {"{Down}{Down}{Down}{Down}{Left}", false, 8, Key::Extended(scan::Left)},
      {"z", false, 5, Key::Char('z')},
      {"{Esc}", false, 5, Key::Char(platform::ascii::Esc)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.textMenu ? " text menu" : " command column"));
    Harness pc(c.keys);
    Program& p = pc.program();
    if (!c.textMenu) pc.screen().SetMode(platform::ScreenMode::Ega);
    const RowChooser& chooser = c.textMenu ? kTextMenuChooser : kCommandColumnChooser;
    MenuState menu;
    menu.lastOffset = 3;
    MarkRow(p.Screen(), menu, chooser);  // as the menu is shown
    const std::optional<Key> handed = ChooseRow(p.pc, p.session.displayMode, menu, chooser);
    EXPECT_EQ(handed, c.handedOn);
    EXPECT_EQ(menu.currentRow, c.row);
    for (int row = 5; row <= 8; ++row) {
      const bool marked = row == c.row;
      EXPECT_EQ(pc.At(row, chooser.markerColumn, 1), marked ? "►" : " ") << row;
      EXPECT_EQ(pc.At(row, 80, 1), marked ? "◄" : " ") << row;
    }
  }
}

// The markers stand in the column whatever viewport the drawing left set.
TEST(ChooseRow, PrintsTheMarkersOverTheWholeScreen) {
  Harness pc("{Enter}");
  pc.screen().SetMode(platform::ScreenMode::Ega);
  pc.screen().SetViewport(1, 20, 300, 200, std::nullopt, std::nullopt);
  pc.screen().SetWindow(-3000, -3000, 3000, 3000);
  MenuState menu;
  EXPECT_EQ(ChooseRow(pc.program().pc, pc.program().session.displayMode, menu, kCommandColumnChooser), std::nullopt);
  EXPECT_EQ(pc.At(5, 70, 1), "►");
  EXPECT_EQ(pc.At(5, 80, 1), "◄");
  EXPECT_EQ(pc.screen().Window(), std::nullopt);
}

// A text menu prints its markers only where they move to: those that stay
// keep the colour they were shown in, also after a change of display system
// that turns the text colours on (DISPLAY from the default, 30, to EGA).
TEST(ChooseRow, TextMenuMarkersThatStayKeepTheirColour) {
  const struct {
    const char* keys;
    int row;
    uint8_t attribute;  // of the marker afterwards
  } cases[] = {
      {"{Enter}", 5, 0x07},
      {"{Up}{Esc}{Enter}", 5, 0x07},
      {"{Down}{Enter}", 6, 0x0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Harness pc(c.keys);
    Program& p = pc.program();
    p.session.displayMode = display_mode::kCgaMonoText;
    MenuState menu;
    menu.lastOffset = 1;
    MarkRow(p.Screen(), menu, kTextMenuChooser);
    p.session.displayMode = display_mode::kEga;
    EXPECT_EQ(ChooseRow(p.pc, p.session.displayMode, menu, kTextMenuChooser), std::nullopt);
    EXPECT_EQ(menu.currentRow, c.row);
    const platform::TextCell& marker = pc.screen().VisibleCells()[(c.row - 1) * 80 + (69 - 1)];
    EXPECT_EQ(marker.code, kRightMarker);
    EXPECT_EQ(marker.attribute, c.attribute);
  }
}

}  // namespace
}  // namespace korvane
