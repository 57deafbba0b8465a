// Text screens as each adapter shows them, drawn with the system's console fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/fonts/console_fonts.h"
#include "pc/display.h"
#include "support/golden_picture.h"

namespace korvane::platform {
namespace {

// The text screen rendered: its pixels and size.
struct Shown {
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

class TextLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      fonts_ = LoadConsoleFonts();
    } catch (const FontError& e) {
      missing_ = e.what();
    }
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_;
  }

  static Shown Render(const Display& d) {
    Shown s;
    d.Render(s.rgb, s.width, s.height);
    return s;
  }

  static inline FontSet fonts_;
  static inline std::string missing_;
};

TEST_F(TextLookTest, EachLookHasItsAdaptersResolutionAndCells) {
  const struct {
    TextLook look;
    int width, height;
  } cases[] = {{TextLook::Plain, 640, 400}, {TextLook::Ega, 640, 350}, {TextLook::Vga, 720, 400}};
  for (const auto& c : cases) {
    Display d(fonts_);
    d.SetTextLook(c.look);
    d.SetColour(15, 0);
    d.PrintAt(25, 80, "\xDB");  // a full block in the last cell reaches the bottom right corner
    const Shown s = Render(d);
    EXPECT_EQ(s.width, c.width) << int(c.look);
    EXPECT_EQ(s.height, c.height) << int(c.look);
    const int cellWidth = c.width / 80, cellHeight = c.height / 25;
    EXPECT_EQ(s.At(80 * cellWidth - 2, 25 * cellHeight - 1), d.PaletteRgb(15)) << int(c.look);
    EXPECT_EQ(s.At(79 * cellWidth - 1, 25 * cellHeight - 1), d.PaletteRgb(0)) << int(c.look);
  }
}

TEST_F(TextLookTest, TheLookIsTheAdaptersAndOutlivesAChangeOfMode) {
  Display d(fonts_);
  d.SetTextLook(TextLook::Vga);
  d.SetMode(ScreenMode::Ega);
  EXPECT_EQ(Render(d).width, 640) << "graphics at their own resolution";
  d.SetMode(ScreenMode::Text);
  EXPECT_EQ(Render(d).width, 720);
  const uint64_t before = d.Version();
  d.SetTextLook(TextLook::Ega);
  EXPECT_NE(d.Version(), before) << "a new look is a new frame";
}

// VGA's nine-dot cells: a row of ═ and the ─ of the line-drawing block run
// through the ninth columns unbroken; a │ column (179, outside the block)
// a letter and a shade keep their ninth column blank; a │ column runs unbroken down
// across the cells' top and bottom edges.
TEST_F(TextLookTest, NineDotCellsRepeatOnlyTheLineDrawingCharacters) {
  Display d(fonts_);
  d.SetTextLook(TextLook::Vga);
  d.SetColour(15, 0);
  d.PrintAt(2, 10, std::string(4, '\xCD'));                       // ═
  d.PrintAt(4, 10, "\xC4\xC4\xC4");                               // ─ (196)
  for (int row = 6; row <= 8; ++row) d.PrintAt(row, 20, "\xB3");  // │
  d.PrintAt(10, 10, "HHH");
  // A character outside the block that reaches its eighth column (a shade, 176 to 178).
  d.PrintAt(12, 10, "\xB1\xB1");
  const Shown s = Render(d);
  const uint32_t ink = d.PaletteRgb(15), paper = d.PaletteRgb(0);
  const Font& font = fonts_.cell16;

  for (uint8_t code : {uint8_t(0xCD), uint8_t(0xC4)}) {
    const int row = code == 0xCD ? 2 : 4, cells = code == 0xCD ? 4 : 3;
    int strokes = 0;
    for (int y = 0; y < 16; ++y) {
      if ((font.Glyph(code)[y] & 1) == 0) continue;  // rows whose eighth column is blank
      ++strokes;
      const int py = (row - 1) * 16 + y;
      for (int x = 9 * 9; x < (9 + cells) * 9; ++x)
        ASSERT_EQ(s.At(x, py), ink) << "code " << int(code) << " broken at x " << x << ", y " << py;
    }
    EXPECT_GE(strokes, 1) << "code " << int(code) << " has a stroke to its cell's edge";
  }

  int column = -1;
  for (int x = 0; x < 8; ++x)
    if (font.Glyph(0xB3)[8] & (0x80 >> x)) column = 19 * 9 + x;
  ASSERT_GE(column, 0);
  for (int y = 5 * 16; y < 8 * 16; ++y) {
    EXPECT_EQ(s.At(column, y), ink) << "│ broken at y " << y;
    EXPECT_EQ(s.At(19 * 9 + 8, y), paper) << "│ keeps its ninth column blank, y " << y;
  }
  for (int y = 9 * 16; y < 10 * 16; ++y)
    for (int cell = 9; cell < 12; ++cell) EXPECT_EQ(s.At(cell * 9 + 8, y), paper) << "H, cell " << cell << ", y " << y;
  int reaches = 0;
  for (int y = 0; y < 16; ++y) {
    if (font.Glyph(0xB1)[y] & 1) ++reaches;
    EXPECT_EQ(s.At(9 * 9 + 8, 11 * 16 + y), paper) << "the shade keeps its ninth column blank, y " << y;
  }
  EXPECT_GE(reaches, 1) << "the shade reaches its eighth column";
}

// Every character of the code page, each three times and then a blank, in
// each adapter's look against a reviewed picture: VGA's ninth columns, which
// repeat the eighth from 192 to 223 and nowhere else, and EGA's 8 x 14 cells.
TEST_F(TextLookTest, EveryCharacterAsEachAdapterShowsIt) {
  for (const auto& [look, name] : {std::pair{TextLook::Vga, "code_page_vga"}, {TextLook::Ega, "code_page_ega"}}) {
    Display d(fonts_);
    d.SetTextLook(look);
    d.SetColour(15, 1);
    for (int high = 0; high < 16; ++high)
      for (int low = 0; low < 16; ++low) d.PrintAt(high + 2, low * 4 + 2, std::string(3, char(high * 16 + low)));
    testing::ExpectScreenLike(d, name);
  }
}

}  // namespace
}  // namespace korvane::platform
