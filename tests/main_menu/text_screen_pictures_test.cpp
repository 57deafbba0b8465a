// The text screens as the adapter shows them, pixel by pixel, where the text
// dumps cannot see: VGA's nine-dot cells, whose ninth column repeats the
// eighth only for the line-drawing characters, and EGA's 8 x 14 cells. The
// title screen and the file list hold every kind of frame character.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "browse/file_select.h"
#include "main_menu/main_menu.h"
#include "main_menu/title_screen.h"
#include "program_state/display_system.h"
#include "support/golden_picture.h"
#include "support/harness.h"
#include "ui/display_mode_setting.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using testing::ExpectScreenLike;
using testing::Harness;
namespace fs = std::filesystem;

struct Adapter {
  std::int16_t mode;
  const char* name;
} const kAdapters[] = {{display_mode::kVga, "vga"}, {display_mode::kEga, "ega"}};

TEST(TextScreenPictures, TitleScreenWithTheMainMenu) {
  for (const Adapter& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    Harness pc("");
    Program& program = pc.program();
    SetDisplayMode(program.Screen(), program.session, adapter.mode);
    FillTextMenuLabels(program.labels);
    BuildTitleScreen(program.Screen(), program.session);
    ShowMainMenu(program);
    ExpectScreenLike(pc.screen(), std::string("title_screen_") + adapter.name);
  }
}

// Noon of a day, local time, as a file's time.
void SetDate(const fs::path& path, int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900, local.tm_mon = month - 1, local.tm_mday = day, local.tm_hour = 12;
  local.tm_isdst = -1;
  const timespec when{std::mktime(&local), 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(TextScreenPictures, FileListWithItsFrameAndPointers) {
  for (const Adapter& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    Harness pc("");
    for (const auto& [name, size, year] :
         {std::tuple{"HOUSE", 4321, 1991}, {"BRIDGE", 98765, 1994}, {"GLOBE", 120, 1999}}) {
      const fs::path path = pc.folder() / "drawings" / (std::string(name) + ".KVN");
      testing::WriteFile(path, std::string(std::size_t(size), 'x'));
      SetDate(path, year, 7, 4);
    }
    SetDisplayMode(pc.program().Screen(), pc.program().session, adapter.mode);
    FileSelectLists lists;
    EXPECT_THROW(FileSelect(pc.program().pc, pc.program().session, pc.program().state, lists, SelectPurpose::EditOrNew),
                 platform::ProgramEnd);
    ExpectScreenLike(pc.screen(), std::string("file_list_") + adapter.name);
  }
}

}  // namespace
}  // namespace korvane
