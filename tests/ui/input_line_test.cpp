/*
 * Checks the one-line text input by feeding key scripts to a whole Harness and looking at what is
 * left: the returned text and number, the moved cursor column, the screen rows and the trace. The
 * table-driven test covers the editing rules, and two more cover the underscore and the graphics
 * modes. LeadingNumber, which turns typed text into a 16-bit number, is also tested directly,
 * without a screen.
 */
#include "ui/input_line.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace korvane {
namespace {

using testing::Harness;

struct Case {
  const char* keys;
  int maximum;
  InputKind kind;
  const char* text;
  // Empty for text input and after Esc, so a cancelled number differs from an empty line accepted
  // with Enter, which gives 0.
  std::optional<int16_t> number;
  int beeps;
  int endColumn;  // cursor column on return, from a start at column 10
};

// Counts line ends, so an empty trace gives 0; the table takes one trace line per beep.
int CountLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(InputLine, TypesCorrectsAcceptsAndCancels) {
  // The end column is 10 plus the characters still in the line, also after Esc: "abc{Esc}" returns
  // no text but leaves column 13. With a maximum of 8, the ninth letter of "abcdefghi" is refused
  // with one beep, and the column stays at 10 + 8 = 18.
  const Case cases[] = {
      {"abc{Enter}", 8, InputKind::Text, "abc", std::nullopt, 0, 13},
      {"{Enter}", 8, InputKind::Text, "", std::nullopt, 0, 10},
      {"abc{Esc}", 8, InputKind::Text, "", std::nullopt, 0, 13},
      {"abc{Bksp}{Enter}", 8, InputKind::Text, "ab", std::nullopt, 0, 12},
      {"{Bksp}x{Enter}", 8, InputKind::Text, "x", std::nullopt, 1, 11},
      {"abcd{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Enter}", 8, InputKind::Text, "", std::nullopt, 1, 10},
      {"abcdefghi{Enter}", 8, InputKind::Text, "abcdefgh", std::nullopt, 1, 18},
      {"{Up}{F1}{Left}a{Home}{Enter}", 8, InputKind::Text, "a", std::nullopt, 0, 11},
      {"{Tab}a{Enter}", 8, InputKind::Text, "\ta", std::nullopt, 0, 12},
      {"a{Ctrl+C}{Ctrl+Break}b{Enter}", 8, InputKind::Text, "ab", std::nullopt, 0, 12},
      {"250{Enter}", 4, InputKind::Number, "250", 250, 0, 13},
      {"{Enter}", 4, InputKind::Number, "", 0, 0, 10},
      {"12ab{Enter}", 4, InputKind::Number, "12ab", 12, 0, 14},
      {"ab12{Enter}", 4, InputKind::Number, "ab12", 0, 0, 14},
      {"2.5{Enter}", 4, InputKind::Number, "2.5", 2, 0, 13},
      {"3.5{Enter}", 4, InputKind::Number, "3.5", 4, 0, 13},
      {" -7{Enter}", 4, InputKind::Number, " -7", -7, 0, 13},
      {"99{Esc}", 4, InputKind::Number, "", std::nullopt, 0, 12},
  };
  for (const auto& c : cases) {
    // Declared outside the harness's block so that the trace outlives the harness and is read only
    // after the backend is destroyed. A new folder for each case keeps beeps from adding up.
    testing::TempFolder traceFolder;
    const auto trace = (traceFolder.Path() / "trace").string();
    InputLineResult result;
    int column = 10;
    {
      Harness pc(c.keys, trace);
      pc.screen().Locate(1, 1);
      pc.screen().Print("a prompt on the status line");
      result = InputLine(pc.program().pc, pc.program().session.displayMode, pc.program().state, column, 3, c.maximum,
                         c.kind);
      EXPECT_EQ(pc.Row(1), std::string(80, ' ')) << c.keys;
      // The line never reaches past its start column plus the maximum.
      const std::string row3 = pc.Row(3), blank(size_t(80 - 10 - c.maximum), ' ');
      // One cell more than the maximum is allowed, for the cursor after a full line: with 8, text
      // fills columns 10 to 17, the cursor may stand in 18, and the last 62 must be blank.
      EXPECT_TRUE(row3.ends_with(blank)) << c.keys << ": " << row3;
    }
    EXPECT_EQ(result.text, c.text) << c.keys;
    EXPECT_EQ(result.number, c.number) << c.keys;
    EXPECT_EQ(column, c.endColumn) << c.keys;
    EXPECT_EQ(CountLines(testing::ReadFile(trace)), c.beeps) << c.keys;
  }
}

TEST(InputLine, BackspaceLeavesTheUnderscoreOverTheRemovedCharacter) {
  Harness pc("abc{Bksp}{dump x}{Enter}");
  int column = 5;
  InputLine(pc.program().pc, pc.program().session.displayMode, pc.program().state, column, 3, 8, InputKind::Text);
  // Index 4 is column 5, where the input began: "ab" stays in columns 5 and 6 and the underscore
  // replaces the "c" in 7.
  EXPECT_EQ(pc.Row(3).substr(4, 4), "ab_ ");
}

TEST(InputLine, WorksOnEveryGraphicsScreen) {
  for (const auto mode : {platform::ScreenMode::Ega, platform::ScreenMode::Vga, platform::ScreenMode::Cga}) {
    // As the MOVE menu asks for its distance: the prompt on row 1, the number from column 34.
    Harness pc("25{Bksp}50{dump typing}{Enter}");
    pc.screen().SetMode(mode);
    pc.screen().Locate(1, 1);
    pc.screen().Print("Move by how many units (1-3000): ");
    int column = 34;
    const InputLineResult result = InputLine(pc.program().pc, pc.program().session.displayMode, pc.program().state,
                                             column, 1, 4, InputKind::Number);
    // The dump is taken before Enter, which blanks row 1, and must be read while the harness still
    // keeps its folder.
    const std::string typing = testing::ReadFile(pc.folder() / "typing.txt");
    EXPECT_TRUE(typing.starts_with("Move by how many units (1-3000): 250_ ")) << int(mode) << ": " << typing;
    EXPECT_EQ(result.number, 250) << int(mode);
    EXPECT_EQ(column, 37) << int(mode);
    EXPECT_EQ(pc.Row(1), std::string(80, ' ')) << int(mode);
  }
}

TEST(LeadingNumber, ReadsAsMuchOfANumberAsTheTextBeginsWith) {
  // Halves round to the even neighbour, so ".5" gives 0 and "1.5" gives 2. Values beyond 16 bits
  // stop at the nearest limit, and an exponent without digits is left out, so "1e" gives 1.
  const std::pair<const char*, int16_t> cases[] = {
      {"", 0},       {"abc", 0}, {"12", 12},       {"  12", 12},       {"+5", 5},   {"-5x", -5}, {".5", 0},  {"1.5", 2},
      {"1e3", 1000}, {"1e", 1},  {"99999", 32767}, {"-99999", -32768}, {"0x1A", 0}, {"inf", 0},  {"1 2", 1}, {"-", 0},
  };
  for (auto [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

}  // namespace
}  // namespace korvane
