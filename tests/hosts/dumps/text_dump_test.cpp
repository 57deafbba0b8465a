#include "hosts/dumps/text_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/fonts/console_fonts.h"
#include "pc/cp437.h"

namespace korvane::platform {
namespace {

// A few glyphs of known shape in every height; the rest are blank.
FontSet TestFonts(uint8_t letterA, uint8_t letterB) {
  FontSet f;
  f.cell8.height = 8, f.cell14.height = 14, f.cell16.height = 16;
  for (Font* font : {&f.cell8, &f.cell14, &f.cell16}) {
    const int h = font->height;
    for (int r = 0; r < h; ++r) {
      font->glyphs[letterA][r] = uint8_t(r % 3 == 0 ? 0x7C : 0x44);  // an 'A' of sorts
      font->glyphs[letterB][r] = uint8_t(r % 2 == 0 ? 0x38 : 0x40);
      font->glyphs[219][r] = 0xFF;                      // full block
      font->glyphs[220][r] = r >= h / 2 ? 0xFF : 0x00;  // lower half
      font->glyphs[223][r] = r < h / 2 ? 0xFF : 0x00;   // upper half
      font->glyphs[221][r] = 0xF0;                      // left half
      font->glyphs[222][r] = 0x0F;                      // right half
    }
  }
  return f;
}

const FontSet& Fonts() {
  static const FontSet fonts = TestFonts('A', 'B');
  return fonts;
}

// The dump as lines of Unicode characters; checks the line ends on the way.
std::vector<std::u32string> Lines(const std::string& dump) {
  std::vector<std::u32string> lines(1);
  std::string_view rest = dump;
  while (!rest.empty()) {
    const Utf8Char c = DecodeUtf8(rest);
    if (c.length == 0) {
      ADD_FAILURE() << "the dump is not UTF-8";
      return {};
    }
    rest.remove_prefix(c.length);
    if (c.ch == U'\n')
      lines.emplace_back();
    else
      lines.back() += c.ch;
  }
  if (!lines.back().empty()) ADD_FAILURE() << "the last line has no line end";
  lines.pop_back();
  return lines;
}

struct Mode {
  ScreenMode mode;
  int rows, cellHeight;
  int ink, paper;  // two colours the mode has
};
const Mode kGraphicsModes[] = {
    {ScreenMode::Ega, 25, 14, 14, 1},
    {ScreenMode::Vga, 30, 16, 14, 1},
    {ScreenMode::Cga, 25, 8, 1, 0},
};

TEST(TextDump, TextModeGivesTwentyFiveLinesOfEightyCharactersFromTheCells) {
  Display d(Fonts());
  d.Locate(1, 1);
  d.Print("\xC9\xCD\xBB");  // box corners and line
  d.Locate(25, 78);
  d.Print(std::string("\x00\x10\xFF", 3));  // code 0 shows as a blank, 16 the menu triangle
  const auto lines = Lines(TextDump(d));
  ASSERT_EQ(lines.size(), 25u);
  for (const auto& line : lines) EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(lines[0].substr(0, 4), U"╔═╗ ");
  EXPECT_EQ(lines[24].substr(76), U"  ►\u00A0");
}

// Each rule for a cell recovered from pixels, in every graphics mode, at the
// screen's last cell so that the rows and cell heights of the mode count.
TEST(TextDump, GraphicsCellsAreMatchedAgainstTheFont) {
  struct Case {
    const char* what;
    std::function<void(Display&, const Mode&)> draw;
    char32_t want;
    bool needsThreeColours = false;
  };
  const auto print = [](uint8_t code, bool reversed) {
    return [=](Display& d, const Mode& m) {
      d.SetColour(reversed ? 0 : m.ink, reversed ? m.ink : m.paper == 0 ? 0 : m.paper);
      d.Locate(m.rows, 80);
      d.Print(std::string(1, char(code)));
    };
  };
  const Case cases[] = {
      {"nothing drawn", [](Display&, const Mode&) {}, U' '},
      {"one colour other than 0",
       [](Display& d, const Mode& m) {
         d.FillBox(632, m.rows * m.cellHeight - m.cellHeight, 639, m.rows * m.cellHeight - 1, m.ink);
       },
       U'█'},
      {"a space printed on another background",
       [](Display& d, const Mode& m) {
         d.SetColour(m.ink, m.ink);
         d.Locate(m.rows, 80);
         d.Print(" ");
       },
       U'█'},
      {"a letter", print('A', false), U'A'},
      {"a letter in reverse", print('B', true), U'B'},
      {"the full block", print(219, false), U'█'},
      {"the upper half block", print(223, false), U'▀'},
      {"the lower half block", print(220, false), U'▄'},
      {"the left half block", print(221, false), U'▌'},
      {"the right half block", print(222, false), U'▐'},
      {"two colours in no glyph's shape",
       [](Display& d, const Mode& m) { d.Plot(635, m.rows * m.cellHeight - 3, m.ink); }, U'\uFFFD'},
      {"three colours",
       [](Display& d, const Mode& m) {
         d.Plot(635, m.rows * m.cellHeight - 3, 4);
         d.Plot(636, m.rows * m.cellHeight - 3, 5);
       },
       U'\uFFFD', true},
  };
  for (const Mode& m : kGraphicsModes)
    for (const Case& c : cases) {
      if (c.needsThreeColours && m.mode == ScreenMode::Cga) continue;
      Display d(Fonts());
      d.SetMode(m.mode);
      c.draw(d, m);
      const auto lines = Lines(TextDump(d));
      const std::string where = std::string(c.what) + " in mode " + std::to_string(int(m.mode));
      ASSERT_EQ(lines.size(), size_t(m.rows)) << where;
      for (size_t r = 0; r < lines.size(); ++r) {
        ASSERT_EQ(lines[r].size(), 80u) << where << ", line " << r + 1;
        for (size_t col = 0; col < 80; ++col) {
          const char32_t want = (r + 1 == lines.size() && col == 79) ? c.want : U' ';
          EXPECT_EQ(uint32_t(lines[r][col]), uint32_t(want)) << where << ", row " << r + 1 << " column " << col + 1;
        }
      }
    }
}

// Characters whose glyphs are the same pixel for pixel, so that a dump cannot
// tell them apart: the blanks. Every other character reads back as itself.
const std::vector<std::vector<int>> kSameGlyphs = {{0, 32, 255}};

TEST(TextDump, ReadsBackEveryCharacterOfTheConsoleFontsInEveryMode) {
  FontSet fonts;
  try {
    fonts = LoadConsoleFonts();
  } catch (const FontError& e) {
    GTEST_SKIP() << e.what();
  }
  std::string all;
  for (int code = 0; code < 256; ++code) all += char(code);
  const Mode text{ScreenMode::Text, 25, 16, 15, 0};
  for (const Mode& m : {text, kGraphicsModes[0], kGraphicsModes[1], kGraphicsModes[2]}) {
    Display d(fonts);
    d.SetMode(m.mode);
    d.SetColour(m.ink, 0);  // on colour 0, where a blank reads as a space
    d.Locate(1, 1);
    d.Print(all);
    const auto lines = Lines(TextDump(d));
    ASSERT_GE(lines.size(), 4u);
    for (int code = 0; code < 256; ++code) {
      const char32_t read = lines[size_t(code / 80)][size_t(code % 80)];
      std::vector<int> alike = {code};
      for (const auto& group : kSameGlyphs)
        if (std::find(group.begin(), group.end(), code) != group.end()) alike = group;
      EXPECT_TRUE(std::any_of(alike.begin(), alike.end(), [&](int c) { return Cp437ToUnicode(uint8_t(c)) == read; }))
          << "code " << code << " " << Cp437ToUtf8(std::string(1, char(code))) << " reads as " << EncodeUtf8(read)
          << " in mode " << int(m.mode);
    }
  }
}

// A dump reads the font the screen uses now, even when another font has
// since taken the place in memory of the one an earlier dump read.
TEST(TextDump, ReadsTheFontOfTheScreenItDumps) {
  std::optional<FontSet> fonts;
  fonts.emplace(TestFonts('A', 'B'));
  {
    Display d(*fonts);
    d.SetMode(ScreenMode::Ega);
    d.Print("A");
    EXPECT_EQ(Lines(TextDump(d))[0][0], U'A');
  }
  fonts.reset();
  fonts.emplace(TestFonts('X', 'Y'));  // the 'A' shape is now the 'X'
  Display d(*fonts);
  d.SetMode(ScreenMode::Ega);
  d.Print("X");
  EXPECT_EQ(uint32_t(Lines(TextDump(d))[0][0]), uint32_t(U'X'));
}

}  // namespace
}  // namespace korvane::platform
