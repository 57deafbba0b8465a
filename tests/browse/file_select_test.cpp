/*
 * Drives the file selection screen with scripted keys and compares what it shows and returns. A
 * typical test gives a Harness its keys, puts drawing files in the folder that serves as drive B:,
 * calls Select and then reads rows of the screen or the choice. A script that does not finish the
 * selection leaves the screen standing for inspection, and Select reports this as keysRanOut; one
 * that finishes it yields a FileChoice. Expected rows are put together in code page 437, where a
 * byte is a column, and turned into UTF-8 for the comparison. DirectoryPrefix is tested directly,
 * without a screen.
 */
#include "browse/file_select.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "support/harness.h"

namespace korvane {
namespace {

using testing::Harness;
namespace fs = std::filesystem;

// Code-page-437 characters of the screen, for building expected rows.
const std::string kVertical = "\xBA", kRight = "\x10", kLeft = "\x11";
std::string Doubles(int count) { return std::string(size_t(count), '\xCD'); }

// A screen row from (column, code-page-437 text) parts over blanks, as UTF-8.
std::string Row(const std::vector<std::pair<int, std::string>>& parts) {
  // The parts are placed while a character is still one byte, so a column is an index plus one;
  // after the conversion the frame characters take several bytes. A later part overwrites an
  // earlier one, and text running past column 80 lengthens the row, which then matches no screen
  // row.
  std::string row(80, ' ');
  for (const auto& [column, text] : parts) row.replace(size_t(column - 1), text.size(), text);
  return platform::Cp437ToUtf8(row);
}
// A row inside the frame.
std::string FramedRow(std::vector<std::pair<int, std::string>> parts) {
  // The frame goes in front of the given parts, so a part that reaches column 1 or 80 wins over
  // it.
  parts.insert(parts.begin(), {{1, kVertical}, {80, kVertical}});
  return Row(parts);
}

const std::string kEditPrompt = "Select a file to edit or enter a new filename:";
const std::string kTemplatePrompt = "Select file to use as a template.";

// The left piece is 19 columns, the middle 60 for either purpose and the corner 1, together 80.
// The indicator is laid over the border from column 7. "PAGE 10 OF 10 " has 14 characters and
// reaches column 20, so it covers the bracket at column 19, as the screen does.
std::string BottomBorder(SelectPurpose purpose, const std::string& indicator = "PAGE 1 OF 1 ") {
  std::string border = "\xC8" + Doubles(3) + "\xB5 PAGE 1 OF 1 \xC6";
  border += purpose == SelectPurpose::EditOrNew ? Doubles(29) + "\xB5 F1 TO ENTER NEW FILENAME \xC6" + Doubles(3)
                                                : Doubles(60);
  border += "\xBC";
  return Row({{1, border}, {7, indicator}});
}

// Sets the access and modification times to noon local time on the given day. A failed ASSERT
// leaves only this function, so the calling test runs on with the failure recorded.
void SetLocalDate(const fs::path& path, int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  // Lets mktime work out whether daylight saving time applies on that date; a fixed 0 or 1 could
  // shift the hour.
  local.tm_isdst = -1;
  const timespec when{std::mktime(&local), 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Padded to three digits, so 7 gives "F007". Names up to 999 stay four characters long, which the
// row comparisons count on.
std::string DrawingName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "F%03d", number);
  return name;
}

// `count` drawings F001.KVN... in B:, each of ten bytes per its number, all of 5 March 1994.
void MakeDrawings(const Harness& pc, int count) {
  const fs::path folder = pc.folder() / "drawings";
  for (int i = 1; i <= count; ++i) {
    const fs::path path = folder / (DrawingName(i) + ".KVN");
    testing::WriteFile(path, std::string(size_t(i) * 10, 'x'));
    SetLocalDate(path, 1994, 3, 5);
  }
}

// The path is empty both after Esc and when the keys ran out, so a test has to look at keysRanOut
// before an empty path means that nothing was chosen.
struct Outcome {
  FileChoice choice;
  bool keysRanOut = false;  // the screen was still waiting for a key
};

// The lists outlive the call, so a selection starts with whatever earlier ones left in them, even
// from another test. Only ProgramEnd is caught; another exception reaches the test framework and
// fails the test.
Outcome Select(Harness& pc, SelectPurpose purpose) {
  static FileSelectLists lists;  // as the program holds them, once for the run
  Outcome outcome;
  try {
    outcome.choice = FileSelect(pc.program().pc, pc.program().session, pc.program().state, lists, purpose);
  } catch (const platform::ProgramEnd&) {
    outcome.keysRanOut = true;
  }
  return outcome;
}

// The empty script stops the screen at its first wait for a key. The file named in lower case must
// be listed in upper case, and the text file not at all.
TEST(FileSelect, DrawsTheFrameHeadingsAndEntries) {
  for (const SelectPurpose purpose : {SelectPurpose::EditOrNew, SelectPurpose::UseAsTemplate}) {
    Harness pc("");
    const fs::path folder = pc.folder() / "drawings";
    testing::WriteFile(folder / "F001.KVN", "");
    testing::WriteFile(folder / "f002.kvn", std::string(1234567, 'x'));
    testing::WriteFile(folder / "F003.KVN", std::string(99999, 'x'));
    testing::WriteFile(folder / "NOTES.TXT", "not a drawing");
    SetLocalDate(folder / "F001.KVN", 1988, 7, 4);
    SetLocalDate(folder / "f002.kvn", 2003, 1, 31);
    SetLocalDate(folder / "F003.KVN", 1999, 12, 31);
    ASSERT_TRUE(Select(pc, purpose).keysRanOut);
    const std::string prompt = purpose == SelectPurpose::EditOrNew ? kEditPrompt : kTemplatePrompt;

    EXPECT_EQ(pc.Row(1), Row({{1, prompt}, {71, " DRAWINGS "}}));
    EXPECT_EQ(pc.Row(2), Row({{1, "\xC9" + Doubles(78) + "\xBB"}}));
    EXPECT_EQ(pc.Row(3), FramedRow({{3, " Filename       Size       Date            Filename       Size       Date"}}));
    // The right-hand entry repeats the left-hand one 42 columns further on: name at 4 and 46, size
    // at 16 and 58, date at 28 and 70. A size of up to six digits ends at column 22 or 64; seven
    // digits keep their leading blank and end one column later.
    EXPECT_EQ(pc.Row(4), FramedRow({{3, kRight},
                                    {4, "F001"},
                                    {16, "      0"},
                                    {28, "07/04/88"},
                                    {36, kLeft},
                                    {46, "F002"},
                                    {58, " 1234567"},
                                    {70, "01/31/03"}}));
    EXPECT_EQ(pc.Row(5), FramedRow({{4, "F003"}, {16, "  99999"}, {28, "12/31/99"}}));
    // Entries occupy rows 4 to 22, two to a row, which makes 38 to a page.
    for (int row = 6; row <= 22; ++row) EXPECT_EQ(pc.Row(row), FramedRow({})) << row;
    EXPECT_EQ(pc.Row(23), BottomBorder(purpose));
    EXPECT_EQ(pc.Row(24), Row({}));
    EXPECT_EQ(pc.screen().ActivePage(), 3);
    EXPECT_EQ(pc.screen().VisiblePage(), 3);
  }
}

TEST(FileSelect, LeavesTheCallersPageZeroAsItWas) {
  Harness pc("{Esc}");
  MakeDrawings(pc, 3);
  pc.screen().Locate(10, 10);
  pc.screen().Print("the caller's screen");
  const std::string before = platform::TextDump(pc.screen());
  EXPECT_TRUE(Select(pc, SelectPurpose::EditOrNew).choice.path.empty());
  // The test itself turns back to page 0, so it shows that the contents survived, not that
  // FileSelect returns to that page.
  pc.screen().SetPages(0, 0);
  EXPECT_EQ(platform::TextDump(pc.screen()), before);
}

// A graphics mode in force on entry must give way to text mode, with the title row drawn as usual.
TEST(FileSelect, ComesBackToTheTextScreenFromAGraphicsScreen) {
  Harness pc("");
  MakeDrawings(pc, 3);
  pc.screen().SetMode(platform::ScreenMode::Vga);
  ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
  EXPECT_EQ(pc.screen().Mode(), platform::ScreenMode::Text);
  EXPECT_EQ(pc.Row(1), Row({{1, kEditPrompt}, {71, " DRAWINGS "}}));
}

struct PagingCase {
  int files;
  const char* indicator;
  int lastRowWithEntries;
  std::string firstShown;  // the selected entry, at row 4 column 1
};

// The last page begins at 38 * (pages - 1) + 1. With 76 files that is page 2 and F039, with 77
// page 3 and F077. With 385 files the reading stops at 380, so page 10 begins at 38 * 9 + 1 = 343.
TEST(FileSelect, StartsOnTheFirstEntryOfTheLastPage) {
  const PagingCase cases[] = {
      {1, "PAGE 1 OF 1 ", 4, "F001"},
      {38, "PAGE 1 OF 1 ", 22, "F001"},
      {39, "PAGE 2 OF 2 ", 4, "F039"},
      {77, "PAGE 3 OF 3 ", 4, "F077"},
      {76, "PAGE 2 OF 2 ", 22, "F039"},
      // Only the first 380 the search returns are read: ten pages.
      {385, "PAGE 10 OF 10 ", 22, "F343"},
  };
  for (const PagingCase& c : cases) {
    Harness pc("");
    MakeDrawings(pc, c.files);
    ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut) << c.files;
    EXPECT_EQ(pc.Row(23), BottomBorder(SelectPurpose::EditOrNew, c.indicator)) << c.files;
    // Only the start of the row is compared, since size and date follow. The blank after the name
    // makes sure that the name ends there.
    EXPECT_TRUE(pc.Row(4).starts_with(platform::Cp437ToUtf8(kVertical + " " + kRight + c.firstShown + " ")))
        << c.files << ": " << pc.Row(4);
    // Both sides are truth values: a row must be empty exactly when it lies below the last row
    // with entries. Row 4 has been checked above.
    for (int row = 5; row <= 22; ++row)
      EXPECT_EQ(pc.Row(row) == FramedRow({}), row > c.lastRowWithEntries) << c.files << ", row " << row;
  }
}

// Every page shows the sizes and dates of its own files, whichever way it
// was reached: the first time a page shows, its entries' details are read.
TEST(FileSelect, EachPageShowsTheSizesAndDatesOfItsOwnFiles) {
  // 80 files make pages that begin at 1, 39 and 77, the last with four entries.
  constexpr int kFiles = 80;
  // The three cycles of 12, 28 and 10 repeat together only after 420 files, so no two of the 80
  // share a date and a detail taken from the wrong file shows up. Days stop at 28, which every
  // month has.
  const auto dateOf = [](int i) { return std::array<int, 3>{1 + i % 12, 1 + i % 28, 1990 + i % 10}; };
  const struct {
    std::string keys;
    int firstShown;
  } kCases[] = {{"", 77}, {"{Home}", 1}, {"{PgUp}", 39}, {"{Home}{PgDn}", 39}, {"{PgUp}{PgUp}{End}", 77}};
  // The scripts reach a page from either side, and the last one comes back to a page already
  // shown.
  for (const auto& c : kCases) {
    Harness pc(c.keys);
    const fs::path folder = pc.folder() / "drawings";
    for (int i = 1; i <= kFiles; ++i) {
      const fs::path path = folder / (DrawingName(i) + ".KVN");
      testing::WriteFile(path, std::string(size_t(i) * 1001, 'x'));
      const auto [month, day, year] = dateOf(i);
      SetLocalDate(path, year, month, day);
    }
    ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut) << c.keys;
    for (int i = c.firstShown; i < c.firstShown + 38 && i <= kFiles; ++i) {
      const auto [month, day, year] = dateOf(i);
      char size[16], date[16];
      std::snprintf(size, sizeof size, "%7d", i * 1001);
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year % 100);
      // Name, size and date from the entry's name column on.
      std::string entry(32, ' ');
      // The offsets 0, 12 and 24 hold for both halves of the row, so one pattern serves the left
      // and the right entry.
      entry.replace(0, 4, DrawingName(i)).replace(12, 7, size).replace(24, 8, date);
      // Two entries share a row: on the page that begins at 39, entries 39 and 40 are in row 4 and
      // 41 in row 5. The search does not tell which half an entry stands in.
      const int row = 4 + (i - c.firstShown) / 2;
      EXPECT_NE(pc.Row(row).find(entry), std::string::npos) << c.keys << ", entry " << i << ": " << pc.Row(row);
    }
  }
}

struct KeyCase {
  int files;
  std::string keys;  // ending in Enter on the selected entry
  std::string chosen;
};

std::string Times(int count, const std::string& keys) {
  std::string out;
  for (int i = 0; i < count; ++i) out += keys;
  return out;
}

// Right and Left move by one entry, Down and Up by two, and a move that would leave the page or
// pass the last file is ignored. With 385 files the start is F343; 18 times Down gives 343 + 36 =
// 379, Right gives 380, and one more Down stays there.
TEST(FileSelect, MovesTheSelectionWithinItsBounds) {
  const KeyCase cases[] = {
      // 39 files: page 2 holds F039 alone.
      {39, "{Enter}", "F039"},
      {39, "{Up}{Enter}", "F039"},     // row 4 is the top
      {39, "{Down}{Enter}", "F039"},   // nothing below
      {39, "{Right}{Enter}", "F039"},  // the last entry of an odd count
      {39, "{Left}{Enter}", "F039"},   // already in column 1
      {39, "{PgDn}{Enter}", "F039"},   // the last page
      {39, "{End}{Enter}", "F039"},
      {39, "{PgUp}{Enter}", "F001"},
      {39, "{Home}{Enter}", "F001"},
      {39, "{PgUp}{PgUp}{Enter}", "F001"},  // page 1 is the first
      {39, "{PgUp}{Home}{Enter}", "F001"},
      {39, "{PgUp}{Right}{Enter}", "F002"},
      {39, "{PgUp}{Right}{Right}{Enter}", "F002"},
      {39, "{PgUp}{Right}{Left}{Left}{Enter}", "F001"},
      {39, "{PgUp}{Down}{Enter}", "F003"},
      {39, "{PgUp}{Down}{Up}{Up}{Enter}", "F001"},
      {39, "{PgUp}" + Times(18, "{Down}") + "{Enter}", "F037"},
      {39, "{PgUp}" + Times(19, "{Down}") + "{Enter}", "F037"},  // row 22 is the bottom; no page change
      {39, "{PgUp}" + Times(18, "{Down}") + "{Right}{Down}{Enter}", "F038"},
      {39, "{PgUp}{PgDn}{Enter}", "F039"},
      {39, "{PgUp}{End}{Enter}", "F039"},
      {39, "{PgUp}{Right}{Down}{PgDn}{PgUp}{Enter}", "F001"},           // a page shown starts on its first entry
      {39, "a {Tab}{Bksp}{F2}{F10}{Ins}{Del}{Ctrl+C}{Enter}", "F039"},  // ignored keys
      // Keys that do nothing do not show the page again: the selection stays.
      {80, "{Right}{PgDn}{Enter}", "F078"},
      {80, "{Right}{End}{Enter}", "F078"},
      {80, "{Home}{Right}{PgUp}{Enter}", "F002"},
      {80, "{Home}{Right}{Home}{Enter}", "F002"},
      {80, "{PgUp}{Enter}", "F039"},
      {80, "{Home}{PgDn}{PgDn}{Enter}", "F077"},
      {3, "{Down}{Enter}", "F003"},
      {3, "{Right}{Down}{Enter}", "F002"},  // 2 + 2 is beyond the count
      {3, "{Down}{Right}{Enter}", "F003"},
      {4, "{Down}{Right}{Enter}", "F004"},
      {385, Times(18, "{Down}") + "{Right}{Down}{Enter}", "F380"},
      {385, "{Home}{Enter}", "F001"},
  };
  for (const KeyCase& c : cases) {
    Harness pc(c.keys);
    MakeDrawings(pc, c.files);
    const Outcome outcome = Select(pc, SelectPurpose::UseAsTemplate);
    ASSERT_FALSE(outcome.keysRanOut) << c.files << " " << c.keys;
    EXPECT_EQ(outcome.choice.name, c.chosen) << c.files << " " << c.keys;
    // The session's directory is the default "B:", a bare drive, so no backslash comes between it
    // and the name.
    EXPECT_EQ(outcome.choice.path, "B:" + c.chosen + ".KVN") << c.files << " " << c.keys;
  }
}

// Right and Down lead from F001 over F002 to F004. Comparing whole rows proves that the markers of
// the two entries left behind are gone.
TEST(FileSelect, DrawsTheMarkersAroundTheSelectedEntryOnly) {
  Harness pc("{Right}{Down}");
  MakeDrawings(pc, 38);
  ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
  EXPECT_EQ(
      pc.Row(4),
      FramedRow({{4, "F001"}, {16, "     10"}, {28, "03/05/94"}, {46, "F002"}, {58, "     20"}, {70, "03/05/94"}}));
  EXPECT_EQ(pc.Row(5), FramedRow({{4, "F003"},
                                  {16, "     30"},
                                  {28, "03/05/94"},
                                  {45, kRight},
                                  {46, "F004"},
                                  {58, "     40"},
                                  {70, "03/05/94"},
                                  {78, kLeft}}));
}

// The script changes the page and then goes once round a square, F002, F004, F003 and F001, so a
// page key and the four arrows are all tried against the prompt.
TEST(FileSelect, KeysOfTheListLeaveThePromptStanding) {
  // Even with a message flagged as waiting to be blanked.
  Harness pc("{PgUp}{Right}{Down}{Left}{Up}");
  MakeDrawings(pc, 39);
  pc.program().state(slot::messagePending) = 1;
  ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
  EXPECT_EQ(pc.Row(1), Row({{1, kEditPrompt}, {71, " DRAWINGS "}}));
}

// The selection has moved before Esc, yet the path must be empty: that is how a caller learns that
// nothing was chosen.
TEST(FileSelect, EscChoosesNothing) {
  Harness pc("{Right}{Esc}");
  MakeDrawings(pc, 5);
  const Outcome outcome = Select(pc, SelectPurpose::EditOrNew);
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(outcome.choice.path, "");
}

// With no files the screen asks for a name at once, so the keys are the name itself; with files
// the list comes first and F1 opens the entry.
struct NameCase {
  const char* directory;
  const char* folder;  // under C:, made for the case; "" for none
  int files;
  std::string keys;
  const char* name;
  const char* path;
};

// The prefix keeps its own case, as "b:" shows, and only the name is raised. The accented letter
// arrives as UTF-8, becomes the single byte 0x82 and stays as it is, while the t between becomes
// T. Leaving the entry empty, by Enter or Esc, goes back to the list, where the keys work again.
TEST(FileSelect, ReturnsATypedNameInUpperCaseWithThePrefix) {
  const NameCase cases[] = {
      {"B:", "", 0, "plan{Enter}", "PLAN", "B:PLAN.KVN"},
      {"B:", "", 3, "{F1}plan{Enter}", "PLAN", "B:PLAN.KVN"},
      {"b:", "", 3, "{F1}MyPlan1{Enter}", "MYPLAN1", "b:MYPLAN1.KVN"},
      {"C:\\PLANS", "PLANS", 0, "new{Enter}", "NEW", "C:\\PLANS\\NEW.KVN"},
      {"C:\\PLANS\\", "PLANS", 0, "new{Enter}", "NEW", "C:\\PLANS\\\\NEW.KVN"},
      {"C:", "", 0, "x{Enter}", "X", "C:X.KVN"},
      // Only a to z change; the name is the drive's to judge when it is opened.
      {"B:", "", 0, "\xC3\xA9t\xC3\xA9{Enter}", "\x82T\x82", "B:\x82T\x82.KVN"},
      {"B:", "", 3, "{F1}abcdefghij{Enter}", "ABCDEFGH", "B:ABCDEFGH.KVN"},  // at most 8
      {"B:", "", 3, "{F1}{Enter}{F1}new{Enter}", "NEW", "B:NEW.KVN"},
      {"B:", "", 3, "{F1}{Esc}{Right}{Enter}", "F002", "B:F002.KVN"},
  };
  for (const NameCase& c : cases) {
    Harness pc(c.keys);
    // The harness folder itself serves as C:, so a directory made in it is the one that "C:\PLANS"
    // names.
    if (*c.folder) fs::create_directory(pc.folder() / c.folder);
    MakeDrawings(pc, c.files);
    pc.program().session.drawingDirectory = c.directory;
    const Outcome outcome = Select(pc, SelectPurpose::EditOrNew);
    ASSERT_FALSE(outcome.keysRanOut) << c.directory << " " << c.keys;
    EXPECT_EQ(outcome.choice.name, c.name) << c.directory << " " << c.keys;
    EXPECT_EQ(outcome.choice.path, c.path) << c.directory << " " << c.keys;
  }
}

// The {dump typing} step writes the screen to typing.txt in the middle of the script, because the
// state while typing is gone by the time Select returns.
TEST(FileSelect, F1WithNothingTypedBringsTheMarkersBack) {
  Harness pc("{Right}{F1}{dump typing}{Enter}");
  MakeDrawings(pc, 3);
  ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
  // While typing: the underscore after the prompt, no markers.
  const std::string typing = testing::ReadFile(pc.folder() / "typing.txt");
  // The prompt fills columns 1 to 46 and column 47 is blank, which puts the underscore in 48. Only
  // the first row is compared; the rest of the dump follows it.
  EXPECT_TRUE(typing.starts_with(Row({{1, kEditPrompt}, {48, "_"}, {71, " DRAWINGS "}}))) << typing;
  EXPECT_EQ(typing.find(platform::Cp437ToUtf8(kRight)), std::string::npos);
  // Afterwards: the prompt line blank up to the title, the markers back.
  EXPECT_EQ(pc.Row(1), Row({{71, " DRAWINGS "}}));
  // The markers return to F002, the entry selected before F1, and not to the first of the page.
  EXPECT_EQ(pc.Row(4), FramedRow({{4, "F001"},
                                  {16, "     10"},
                                  {28, "03/05/94"},
                                  {45, kRight},
                                  {46, "F002"},
                                  {58, "     20"},
                                  {70, "03/05/94"},
                                  {78, kLeft}}));
}

// If F1 opened the entry here, the result would be a file named AB. The letters are ignored too,
// so Enter takes the first entry.
TEST(FileSelect, F1IsNoKeyWhenChoosingATemplate) {
  Harness pc("{F1}ab{Enter}");
  MakeDrawings(pc, 3);
  const Outcome outcome = Select(pc, SelectPurpose::UseAsTemplate);
  EXPECT_EQ(outcome.choice.path, "B:F001.KVN");
}

// With no list to go back to, Esc at the name prompt ends the selection, whereas with files it
// returns to the list.
TEST(FileSelect, WithoutDrawingFilesAsksForANewName) {
  Harness pc("");
  ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
  EXPECT_EQ(pc.Row(1), Row({{1, "Enter new filename: _"}, {71, " DRAWINGS "}}));
  EXPECT_EQ(pc.Row(5), FramedRow({{4, "No Korvane drawing files found."}}));
  EXPECT_EQ(pc.Row(23), BottomBorder(SelectPurpose::EditOrNew));

  Harness cancelled("{Esc}");
  const Outcome outcome = Select(cancelled, SelectPurpose::EditOrNew);
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(outcome.choice.path, "");
  EXPECT_EQ(cancelled.Row(1), Row({{71, " DRAWINGS "}}));
}

// The first row holds the session's message suffix alone, with its leading blank, since the
// finding itself stands in row 5. The key that answers it ends the selection with an empty path.
TEST(FileSelect, WithoutDrawingFilesThereIsNoTemplateToChoose) {
  Harness pc("");
  ASSERT_TRUE(Select(pc, SelectPurpose::UseAsTemplate).keysRanOut);
  EXPECT_EQ(pc.Row(1), Row({{1, " Press a key."}, {71, " DRAWINGS "}}));
  EXPECT_EQ(pc.Row(5), FramedRow({{4, "No Korvane drawing files found."}}));

  Harness answered("{Enter}");
  const Outcome outcome = Select(answered, SelectPurpose::UseAsTemplate);
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(outcome.choice.path, "");
  EXPECT_EQ(answered.Row(1), Row({{71, " DRAWINGS "}}));
}

struct FailureCase {
  const char* directory;
  bool removeDrawings;  // B:'s folder gone: a drive without its disk
  const char* message;
};

// Removing the folder behind B: stands for a missing disk and has its own message; a drive that
// does not exist, such as Q:, is reported like a wrong path. The purpose makes no difference to
// either.
TEST(FileSelect, ReportsDiskAndPathFailuresOnTheFirstRow) {
  const FailureCase cases[] = {
      {"B:", true, "Disk not ready. Press a key."},
      {"B:\\NOWHERE", false, "Directory or Pathname invalid. Press a key."},
      {"C:\\NO\\SUCH\\PATH", false, "Directory or Pathname invalid. Press a key."},
      {"Q:", false, "Directory or Pathname invalid. Press a key."},
  };
  for (const FailureCase& c : cases) {
    for (const SelectPurpose purpose : {SelectPurpose::EditOrNew, SelectPurpose::UseAsTemplate}) {
      // One run stops at the message to read it and a second answers it. They need separate
      // harnesses because a script is given when the harness is made.
      Harness waiting("");
      if (c.removeDrawings) fs::remove_all(waiting.folder() / "drawings");
      waiting.program().session.drawingDirectory = c.directory;
      ASSERT_TRUE(Select(waiting, purpose).keysRanOut) << c.directory;
      EXPECT_EQ(waiting.Row(1), Row({{1, c.message}, {71, " DRAWINGS "}})) << c.directory;

      Harness answered("{Enter}");
      if (c.removeDrawings) fs::remove_all(answered.folder() / "drawings");
      answered.program().session.drawingDirectory = c.directory;
      const Outcome outcome = Select(answered, purpose);
      ASSERT_FALSE(outcome.keysRanOut) << c.directory;
      EXPECT_EQ(outcome.choice.path, "") << c.directory;
      EXPECT_EQ(answered.Row(1), Row({{71, " DRAWINGS "}})) << c.directory;
    }
  }
}

// Which of the three lines appears is left open; the point is that an odd setting ends in one of
// them and not in a crash or another exception.
TEST(FileSelect, AnyDirectorySettingEndsInOneOfTheProgramsMessages) {
  // The entry with a zero byte gives its length of 6, because a string built from the bare literal
  // would end at that byte.
  const std::string directories[] = {
      " ",
      "",
      "..",
      "C:\\..\\..",
      "B:\\..\\..\\..\\ETC",
      "C:/../..",
      "::",
      "B:\\\\",
      "\\\\",
      "C:..",
      "1:",
      "C:\\*",
      "C:\\A?B",
      "C:\\PLANS X",
      "C:\\TOOLONGNAME",
      std::string("C:\\A\0B", 6),
      "C:\\\xC3\xA9",
      std::string(40, 'A'),
      "C:\\" + std::string(37, 'B'),
      "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\A",
      "/etc",
      "C:\\DRAWINGS\\..\\..\\..",
      "\t",
      "C:\\\x01",
  };
  const std::string programLines[] = {
      Row({{1, "Directory or Pathname invalid. Press a key."}, {71, " DRAWINGS "}}),
      Row({{1, "Disk not ready. Press a key."}, {71, " DRAWINGS "}}),
      Row({{1, "Enter new filename: _"}, {71, " DRAWINGS "}}),
  };
  for (const std::string& directory : directories) {
    Harness waiting("");
    waiting.program().session.drawingDirectory = directory;
    ASSERT_TRUE(Select(waiting, SelectPurpose::EditOrNew).keysRanOut) << directory;
    const std::string row1 = waiting.Row(1);
    EXPECT_TRUE(std::find(std::begin(programLines), std::end(programLines), row1) != std::end(programLines))
        << "[" << directory << "]: " << row1;

    // Enter suits each of the three lines: it answers a message, and at the name prompt it enters
    // nothing. Both must give an empty path.
    Harness answered("{Enter}");
    answered.program().session.drawingDirectory = directory;
    const Outcome outcome = Select(answered, SelectPurpose::EditOrNew);
    ASSERT_FALSE(outcome.keysRanOut) << directory;
    EXPECT_EQ(outcome.choice.path, "") << directory;
  }
}

// The setting is refused even where the path would lead back into the drive, as "B:\..\DRAWINGS"
// does. The file in C: gives a path that did climb out something to list, and then the first row
// would not be the message.
TEST(FileSelect, ADirectoryNeverClimbsOutOfItsDrive) {
  // B: is the folder "drawings" of C:; a drawing in C: is outside B:.
  for (const char* directory : {"B:\\..", "B:..", "B:\\.\\..\\.", "B:\\F\\..\\..", "B:..\\..", "B:\\..\\DRAWINGS"}) {
    Harness pc("");
    testing::WriteFile(pc.folder() / "ESCAPE.KVN", "");
    pc.program().session.drawingDirectory = directory;
    ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut) << directory;
    EXPECT_EQ(pc.Row(1), Row({{1, "Directory or Pathname invalid. Press a key."}, {71, " DRAWINGS "}})) << directory;
  }
}

// A bare drive is exactly one letter of either case and a colon. "1:" and "::" fail on the first
// character and "B" on the length, so they get the backslash, and the empty setting becomes a
// backslash alone.
TEST(DirectoryPrefix, KeepsABareDriveAndAddsABackslashToAnythingElse) {
  const std::pair<std::string, std::string> cases[] = {
      {"B:", "B:"},
      {"c:", "c:"},
      {"C:\\", "C:\\\\"},
      {"C:\\PLANS", "C:\\PLANS\\"},
      {"C:\\PLANS\\", "C:\\PLANS\\\\"},
      {"..", "..\\"},
      {"::", "::\\"},
      {"1:", "1:\\"},
      {"", "\\"},
      {"B", "B\\"},
  };
  for (const auto& [directory, prefix] : cases) EXPECT_EQ(DirectoryPrefix(directory), prefix) << directory;
}

// The attribute of a cell of the visible page, (row, column) from 1.
int Attribute(Harness& pc, int row, int column) {
  // The cells run row by row, 80 to a row, so row 4, column 46 is cell 3 * 80 + 45 = 285.
  return pc.screen().VisibleCells()[(row - 1) * 80 + (column - 1)].attribute;
}

// The limit for text colours is 25, not the one for drawing colours: mode 20 draws in black and
// white but still has a coloured list.
TEST(FileSelect, ColoursTheScreenOnlyInTheColourDisplayModes) {
  const std::pair<int, bool> modes[] = {{1, true}, {3, true}, {20, true}, {30, false}, {40, false}};
  for (const auto& [displayMode, coloured] : modes) {
    // PgUp and Right select F002, so its left marker is in column 45 and its name begins in column
    // 46, where the table below looks for them.
    Harness pc("{PgUp}{Right}");
    MakeDrawings(pc, 39);
    pc.program().session.displayMode = int16_t(displayMode);
    ASSERT_TRUE(Select(pc, SelectPurpose::EditOrNew).keysRanOut);
    // An attribute is background * 16 + foreground, so 0 on 11 is 0xB0.
    const struct {
      int row, column, attribute;
    } cells[] = {
        {1, 1, 0x0F},                  // prompt: 15 on 0
        {1, 71, 0xB0},                 // title: 0 on 11
        {2, 1, 0x0C},                  // frame: 12 on 0
        {12, 80, 0x0C}, {3, 4, 0x0A},  // heading: 10 on 0
        {4, 46, 0x0E},                 // entry: 14 on 0
        {4, 45, 0x0F},                 // marker: 15 on 0
        {23, 7, 0x0C},                 // page indicator: 12 on 0
        {23, 40, 0x0C},
    };
    // Without colours the same cells must all be 0x07, light grey on black, the title included.
    for (const auto& cell : cells)
      EXPECT_EQ(Attribute(pc, cell.row, cell.column), coloured ? cell.attribute : 0x07)
          << "mode " << displayMode << ", row " << cell.row << ", column " << cell.column;
  }
}

}  // namespace
}  // namespace korvane
