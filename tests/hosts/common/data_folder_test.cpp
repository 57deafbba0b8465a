/*
 * Checks where the program keeps its data and how that folder is first filled, using real files
 * under a temporary folder. The fixture writes a shipped template and setup with known contents,
 * and the tests compare what PrepareDataFolder leaves in a target folder with them.
 * PrepareDataFolder answers with a text of problems, empty when there were none. The last two
 * tests run the built program through the shell, with XDG_DATA_HOME pointing into the temporary
 * folder so that the user's own data stays out of it.
 */
#include "hosts/common/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/host_file.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvane-data-XXXXXX").string();
    // mkdtemp writes the folder's name over the X's in place, so it needs the string's own buffer.
    // root_ is set only once this has succeeded; after a failure TearDown gets an empty path and
    // removes nothing.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    shipped_ = root_ / "shipped";
    fs::create_directories(shipped_);
    std::ofstream(shipped_ / "KORVANE.TMP") << "the default template";
    std::ofstream(shipped_ / "KORVANE.CFG") << "the default setup";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
  fs::path shipped_;
};

TEST(DataFolder, FollowsTheXdgBaseDirectories) {
  // An empty or relative XDG_DATA_HOME counts as unset: "relative/data" with the home /home/u
  // gives /home/u/.local/share/korvane.
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/data", "/home/u", "/x/data/korvane"},
      {nullptr, "/home/u", "/home/u/.local/share/korvane"},
      {"", "/home/u", "/home/u/.local/share/korvane"},
      {"relative/data", "/home/u", "/home/u/.local/share/korvane"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataFolder(c.xdg, c.home), fs::path(c.folder)) << (c.xdg ? c.xdg : "(unset)");
  // Without a home, the user database names one.
  EXPECT_TRUE(DataFolder(nullptr, nullptr).is_absolute());
}

TEST_F(DataFolderTest, AMissingFolderIsMadeWithTheShippedTemplateAndSetup) {
  const fs::path folder = root_ / "deep" / "korvane";
  EXPECT_EQ(PrepareDataFolder(folder, shipped_), "");
  EXPECT_EQ(ReadFile(folder / "KORVANE.TMP"), "the default template");
  EXPECT_EQ(ReadFile(folder / "KORVANE.CFG"), "the default setup");
}

// A file of the user's, in any case of its name, stays; the other one is given.
TEST_F(DataFolderTest, AFileThereIsKeptInAnyCaseOfItsName) {
  const struct {
    const char* own;
    const char* given;
    const char* content;
  } cases[] = {
      {"KORVANE.TMP", "KORVANE.CFG", "the default setup"},
      {"korvane.tmp", "KORVANE.CFG", "the default setup"},
      {"KORVANE.CFG", "KORVANE.TMP", "the default template"},
      {"Korvane.Cfg", "KORVANE.TMP", "the default template"},
  };
  for (const auto& c : cases) {
    const fs::path folder = root_ / c.own / "korvane";
    fs::create_directories(folder);
    std::ofstream(folder / c.own) << "the user's own";
    EXPECT_EQ(PrepareDataFolder(folder, shipped_), "") << c.own;
    EXPECT_EQ(ReadFile(folder / c.own), "the user's own") << c.own;
    EXPECT_EQ(ReadFile(folder / c.given), c.content) << c.own;
    // Exactly two files: for korvane.tmp, a shipped KORVANE.TMP laid beside it would pass the
    // reads above but make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << c.own;
  }
}

TEST_F(DataFolderTest, ProblemsAreToldAndLeaveNoHalfFile) {
  const fs::path folder = root_ / "korvane";
  const std::string missing = PrepareDataFolder(folder, root_ / "no-such-folder");
  EXPECT_NE(missing.find("no default template"), std::string::npos) << missing;
  EXPECT_NE(missing.find("no default setup"), std::string::npos) << missing;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder / "KORVANE.TMP"));
  EXPECT_FALSE(fs::exists(folder / "KORVANE.CFG"));
  // One missing file does not keep the other back.
  fs::remove(shipped_ / "KORVANE.CFG");
  const std::string noSetup = PrepareDataFolder(folder, shipped_);
  EXPECT_NE(noSetup.find("no default setup"), std::string::npos) << noSetup;
  EXPECT_EQ(ReadFile(folder / "KORVANE.TMP"), "the default template");
  std::ofstream(root_ / "a-file") << "x";
  // A folder cannot be made below a plain file. That too must come back as text, since an
  // exception would fail the test.
  EXPECT_NE(PrepareDataFolder(root_ / "a-file" / "korvane", shipped_), "");
}

// The program itself, started without --cwd as the desktop starts it: it
// makes its data folder, copies the template and the setup it came with
// (so it opens on the main menu, with no message to dismiss), and a new
// drawing starts from that template.
TEST_F(DataFolderTest, TheProgramStartsInItsDataFolderWithTheDefaultTemplate) {
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  // Starting in / shows that the data folder does not depend on where the program is started.
  const std::string command = "cd / && XDG_DATA_HOME='" + (root_ / "data").string() +
                              "' '" KORVANE_BINARY "' --headless --nosound --out '" + out.string() +
                              "' --keys-text '{Enter}new{Enter}{dump opened}' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path folder = root_ / "data" / "korvane";
  EXPECT_TRUE(fs::is_directory(folder / "drawings"));
  // Two bytes come before the 11 characters compared here.
  EXPECT_EQ(ReadFile(folder / "KORVANE.TMP").substr(2, 11), "TEMPLATE-V5");
  // The length 6 is given because the zero bytes would end a plain C string. The literal is split
  // because B is a hex digit and would be read as part of the \x00 before it.
  EXPECT_EQ(ReadFile(folder / "KORVANE.CFG"), std::string("\x03\x00\x02\x00"
                                                          "B:",
                                                          6));
  const std::string screen = ReadFile(out / "opened.txt");
  EXPECT_NE(screen.find("IMAGE MENU"), std::string::npos) << screen;
}

// The options are well formed, but the folder for --out does not exist. No --cwd is given, so a
// program that went on would make its folder under root_/data; finding none shows that the refusal
// comes first.
TEST_F(DataFolderTest, AWrongCommandLineMakesNoDataFolder) {
  const std::string command = "XDG_DATA_HOME='" + (root_ / "data").string() +
                              "' '" KORVANE_BINARY "' --headless --keys-text x --out '" + (root_ / "missing").string() +
                              "' > /dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

}  // namespace
}  // namespace korvane::platform
