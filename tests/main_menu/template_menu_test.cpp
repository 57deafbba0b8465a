/*
 * Runs the template menu with scripted keys on a folder of drawings and checks the KORVANE.TMP it
 * writes or leaves alone. RunTemplateMenu puts the real menu and error handler into a loop whose
 * other places end the run, so a normal return shows in next and a recovery after a failure in
 * reached. The successful case checks the new file field by field; the others compare it with the
 * template that was there before.
 */
#include "main_menu/template_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main_menu/error_handler.h"
#include "native_formats/template_file.h"
#include "support/drawing_bytes.h"
#include "support/ending_places.h"
#include "support/harness.h"
#include "ui/screen_loop.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using platform::DosFiles;
using platform::ErrorKind;
using testing::Harness;
using testing::Int16At;
using testing::RealAt;

// YES, the first drawing listed, and the key after the message.
constexpr const char* kMakeTemplate = "{Down}{Enter}{Enter}{dump created}x";

// A drawing of 500 lines whose header differs from the template's fixed
// values everywhere and holds values that loading would range-check.
testing::Sample FiveHundredLines() {
  testing::Sample s;
  s.lines.clear();
  s.points.clear();
  // Line k joins points 2k+1 and 2k+2, counted from 1, so the last line (k = 499) uses points 999
  // and 1000 and no point is shared.
  for (int k = 0; k < 500; ++k) s.lines.push_back({int16_t(2 * k + 1), int16_t(2 * k + 2), 4, -1, 1, 0, 0});
  for (int k = 0; k < 1000; ++k) s.points.push_back({int16_t(k), int16_t(-k), 7});
  s.axesShown = 7;      // loading makes it 1
  s.unitStep = 15;      // loading makes it 12
  s.slot45 = 5000;      // loading makes it 1000
  s.keptSetting = 300;  // loading makes it 50
  return s;
}

struct MenuRun {
  Place next;
  std::optional<Place> reached;  // where the loop went on after a failure
};

// The template menu in a loop of its own, with the one handler; every other
// place ends the run.
MenuRun RunTemplateMenu(Harness& pc) {
  Program& program = pc.program();
  FillTextMenuLabels(program.labels);
  std::optional<Place> reached;
  FileSelectLists lists;
  ScreenLoop loop;
  testing::EndAtEveryPlace(loop, reached);
  // Keeps this value when the menu leaves by an error instead of returning; reached then tells
  // where the handler sent the loop.
  Place next = Place::End;
  loop.Register(Place::TemplateMenu, [&](Program& p) {
    next = TemplateMenu(p, lists);
    // The loop is stopped here whatever the menu answered, so that an ordinary return to the main
    // menu does not fill reached, which is kept for failures.
    return Place::End;
  });
  loop.Run(program, Place::TemplateMenu, HandleError);
  return {next, reached};
}

TEST(TemplateMenu, WritesTheChosenDrawingsSettingsAndTheFixedValues) {
  Harness pc(kMakeTemplate);
  const testing::Sample source = FiveHundredLines();
  testing::WriteFile(pc.folder() / "drawings" / "BIG.KVN", source.Encode());
  EXPECT_EQ(RunTemplateMenu(pc).next, Place::MainMenu);

  const std::string b = testing::ReadFile(pc.folder() / "KORVANE.TMP");
  // The checks below account for every byte: 13 for the tag and its length, 5 reals of 4 bytes and
  // 46 integers of 2, so 13 + 20 + 92 = 125.
  ASSERT_EQ(b.size(), 125u);
  // The tag follows its own length, 11, stored as a 16-bit number with the low byte first. The
  // explicit 13 keeps the zero byte, at which a string built from the bare literal would end.
  EXPECT_EQ(b.substr(0, 13), std::string("\x0B\x00TEMPLATE-V5", 13));
  // Offsets of the drawing file's header; the template's are 5 further on.
  const struct {
    size_t offset;
    float value;
  } reals[] = {{8, -3000}, {12, -3000}, {16, 3000}, {20, 3000}, {98, source.scaleFactor}};
  for (const auto& r : reals) EXPECT_EQ(RealAt(b, r.offset + 5), r.value) << "offset " << r.offset;
  // The 5000 and 300 are the drawing's slot45 and keptSetting as stored, where loading would have
  // given 1000 and 50: the header values have to reach the template without the range checks.
  std::vector<std::pair<size_t, int>> ints = {
      {24, source.background},
      {26, 7},
      {28, 1},
      {30, 0},
      {32, 16000},
      {34, 12750},
      {36, 1000},
      {80, 1},
      {82, source.keyPlane},
      {84, source.turn},
      {86, source.tip},
      {88, source.degreeStep},
      {90, 15},
      {92, 8},
      {94, 0},
      {96, source.moveUnit},
      {102, -1},
      {104, 2},
      {106, 2},
      {108, 2},
      {110, 2},
      {112, 5000},
      {114, 300},
      {116, 1},
      {118, 0},
  };
  // Fifteen palette entries at 38 to 66 and six zeros at 68 to 78 fill the gap between 36 and 80
  // in the list above.
  for (size_t k = 0; k < 15; ++k) ints.push_back({38 + 2 * k, source.palette[k]});
  for (size_t k = 0; k < 6; ++k) ints.push_back({68 + 2 * k, 0});
  for (const auto& [offset, value] : ints) EXPECT_EQ(Int16At(b, offset + 5), value) << "offset " << offset;

  EXPECT_EQ(pc.DumpAt("created", 1, 1, 62), "New Template File has been created. Press any key to continue.");
  // Nothing of the drawing is left in the tables the read filled.
  EXPECT_EQ(pc.program().view.paletteMap(1), 0);
  EXPECT_EQ(pc.program().drawing.lineEnds(1, 1), 0);
  EXPECT_EQ(pc.screen().ActivePage(), 0);
  EXPECT_EQ(pc.screen().VisiblePage(), 0);
}

// The menu opens on NO, so Enter alone declines; the second case backs out of the file list after
// YES.
TEST(TemplateMenu, NoAndCancelLeaveTheTemplateAsItWas) {
  const struct {
    const char* what;
    const char* keys;
  } cases[] = {{"NO", "{Enter}"}, {"YES, Esc", "{Down}{Enter}{Esc}"}};
  for (const auto& c : cases) {
    Harness pc(c.keys);
    testing::WriteFile(pc.folder() / "drawings" / "PLAN.KVN", testing::Sample().Encode());
    const std::string old = EncodeTemplate(DefaultTemplate());
    testing::WriteFile(pc.folder() / "KORVANE.TMP", old);
    EXPECT_EQ(RunTemplateMenu(pc).next, Place::MainMenu) << c.what;
    EXPECT_EQ(testing::ReadFile(pc.folder() / "KORVANE.TMP"), old) << c.what;
    EXPECT_EQ(pc.screen().ActivePage(), 0) << c.what;
    EXPECT_EQ(pc.screen().VisiblePage(), 0) << c.what;
    EXPECT_EQ(pc.program().session.errorContext, error_context::kTemplateMenu) << c.what;
  }
}

// The faults strike at different steps: opening, writing and putting in place, besides a template
// that is read-only. After each one the old file has to be there byte for byte, with the text page
// shown again.
TEST(TemplateMenu, AFailedWriteLeavesTheOldTemplateAndBringsBackTheMainMenu) {
  const struct {
    const char* what;
    std::function<void(Harness&)> fail;
    const char* message;
  } cases[] = {
      {"disk full", [](Harness& pc) { pc.files().InjectFault(DosFiles::Step::Write, ErrorKind::DiskFull, 60); },
       "Disk is full, unable to save file. Press a key."},
      // The second open: the first reads the chosen drawing.
      {"write-protected disk",
       [](Harness& pc) { pc.files().InjectFault(DosFiles::Step::Open, ErrorKind::WriteProtected, 1); },
       "Disk write protect label. Press a key."},
      {"read-only template",
       [](Harness& pc) {
         std::filesystem::permissions(pc.folder() / "KORVANE.TMP", std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::group_read |
                                                                       std::filesystem::perms::others_read);
       },
       "Disk write protect label. Press a key."},
      {"media error putting it in place",
       [](Harness& pc) { pc.files().InjectFault(DosFiles::Step::PutInPlace, ErrorKind::MediaError); },
       "Disk media error. Press a key."},
  };
  for (const auto& c : cases) {
    Harness pc("{Down}{Enter}{Enter}{dump message}x");
    testing::WriteFile(pc.folder() / "drawings" / "PLAN.KVN", FiveHundredLines().Encode());
    const std::string old = EncodeTemplate(DefaultTemplate());
    testing::WriteFile(pc.folder() / "KORVANE.TMP", old);
    // Set up last, since the read-only case changes the permissions of KORVANE.TMP and would throw
    // if the file were not there yet.
    c.fail(pc);
    const MenuRun run = RunTemplateMenu(pc);
    EXPECT_EQ(run.reached, Place::MainMenu) << c.what;
    EXPECT_EQ(pc.DumpAt("message", 1, 1, 68), c.message + std::string(68 - std::string(c.message).size(), ' '))
        << c.what;
    EXPECT_EQ(testing::ReadFile(pc.folder() / "KORVANE.TMP"), old) << c.what;
    // A partly written new file left in the folder would appear here as an extra name.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pc.folder()))
      names.insert(entry.path().filename().string());
    // Nothing beside the template but the dumped screen.
    EXPECT_EQ(names, (std::set<std::string>{"KORVANE.TMP", "drawings", "message.png", "message.txt"})) << c.what;
    EXPECT_EQ(pc.screen().ActivePage(), 0) << c.what;
    EXPECT_EQ(pc.screen().VisiblePage(), 0) << c.what;
  }
}

// Plain text stands where a drawing has its tag, so the file is refused with a message and the old
// template stays as it was.
TEST(TemplateMenu, AFileWithAForeignTagEndsTheProgram) {
  Harness pc("{Down}{Enter}{Enter}{dump refused}x");
  testing::WriteFile(pc.folder() / "drawings" / "TEXT.KVN", "This is a text file, not a drawing.\r\n");
  const std::string old = EncodeTemplate(DefaultTemplate());
  testing::WriteFile(pc.folder() / "KORVANE.TMP", old);
  EXPECT_EQ(RunTemplateMenu(pc).next, Place::End);
  EXPECT_EQ(pc.DumpAt("refused", 1, 1, 43), "Incompatible File. See Manual. Press a key.");
  EXPECT_EQ(testing::ReadFile(pc.folder() / "KORVANE.TMP"), old);
}

}  // namespace
}  // namespace korvane
