/*
 * Checks how a host path becomes the drive-letter path the program opens: the letter, the short
 * name and the refusals. The fixture builds a small tree of folders and a drive table over its
 * data folder, in which data/drawings is B: and data is C:. GivenDrawingPath may add a drive to
 * the table it is handed, so the calls within a test build on one another and their order counts.
 */
#include "hosts/common/given_drawing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

class GivenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvane-given-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* folder : {"data/drawings", "My Drawings", "plans"}) fs::create_directories(root_ / folder);
    for (const char* file :
         {"data/drawings/HOUSE.KVN", "My Drawings/My House.kvn", "My Drawings/.hidden.kvn", "plans/bridge-final.kvn"})
      std::ofstream(root_ / file) << "x";
    fs::create_symlink(root_ / "My Drawings" / "My House.kvn", root_ / "plans" / "linked.kvn");
    drives_ = DriveTable::Default((root_ / "data").string());
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Given(const fs::path& path) { return GivenDrawingPath(path.string(), drives_); }

  fs::path root_;
  DriveTable drives_;
};

TEST_F(GivenDrawingTest, AFolderADriveStandsForKeepsItsLetter) {
  EXPECT_EQ(Given(root_ / "data" / "drawings" / "HOUSE.KVN"), "B:HOUSE.KVN");
  EXPECT_EQ(Given(root_ / "data" / "drawings" / "." / "house.kvn"), "B:HOUSE.KVN");
  EXPECT_EQ(Given(root_ / "data" / "NEW.KVN"), "C:NEW.KVN");
  // D is still free: a folder found under B: or C: maps nothing new.
  EXPECT_FALSE(drives_.HostFolder('D'));
}

TEST_F(GivenDrawingTest, AnyOtherFolderTakesTheFirstFreeLetterUnderShortNames) {
  drives_.Map('D', (root_ / "plans").string());
  // D is taken above, so the first free letter is E. The short name drops the space, keeps six
  // characters and adds ~1: My House gives MYHOUS~1.
  EXPECT_EQ(Given(root_ / "My Drawings" / "My House.kvn"), "E:MYHOUS~1.KVN");
  EXPECT_EQ(drives_.HostFolder('E'), (root_ / "My Drawings").string());
  EXPECT_EQ(Given(root_ / "plans" / "bridge-final.kvn"), "D:BRIDGE~1.KVN");
  // A link is followed to the file it names, once, for the user named it.
  EXPECT_EQ(Given(root_ / "plans" / "linked.kvn"), "E:MYHOUS~1.KVN");
  // A file not there yet is a new drawing under its own name.
  EXPECT_EQ(Given(root_ / "plans" / "fresh.kvn"), "D:FRESH.KVN");
}

TEST_F(GivenDrawingTest, AFolderOfNoDriveTakesTheLowestFreeLetterFromD) {
  const struct {
    std::string mapped;  // letters mapped before, each to a folder of its own
    char taken;
  } cases[] = {
      {"", 'D'}, {"D", 'E'}, {"DF", 'E'}, {"EFG", 'D'}, {"DEFGHIJKLMNOPQRSTUVWXY", 'Z'},
  };
  for (const auto& c : cases) {
    // A fresh table for each row, as the call below maps a letter in it.
    DriveTable drives = DriveTable::Default((root_ / "data").string());
    for (const char letter : c.mapped) {
      // None of these folders is plans, so plans belongs to no drive and must take a letter: with
      // D and F mapped it gets E, the gap between them.
      const fs::path folder = root_ / "other" / std::string(1, letter);
      fs::create_directories(folder);
      drives.Map(letter, folder.string());
    }
    const std::string path = GivenDrawingPath((root_ / "plans" / "bridge-final.kvn").string(), drives);
    EXPECT_EQ(path, std::string(1, c.taken) + ":BRIDGE~1.KVN") << "mapped " << c.mapped;
    EXPECT_EQ(drives.HostFolder(c.taken), (root_ / "plans").string()) << "mapped " << c.mapped;
  }
}

TEST_F(GivenDrawingTest, WhatCannotBeOpenedIsRefusedSayingWhy) {
  // A name with a space is refused only for a file not there yet; My House.kvn, which exists, gets
  // a short name instead.
  const struct {
    fs::path path;
    std::string why;
  } cases[] = {
      {root_ / "nowhere" / "HOUSE.KVN", "no such folder"},
      {root_ / "plans", "a folder, not a drawing file"},
      {root_ / "plans" / "Not There.kvn", "a new drawing needs a DOS name"},
      {root_ / "My Drawings" / ".hidden.kvn", "a hidden file"},
  };
  for (const auto& c : cases) {
    try {
      Given(c.path);
      ADD_FAILURE() << c.path << " was taken";
    } catch (const GivenDrawingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.path << ": " << e.what();
    }
  }
}

TEST_F(GivenDrawingTest, NoLetterLeftIsRefused) {
  // Every letter from D to Z stands for data, so plans belongs to no drive and no letter is left
  // to give it.
  for (char letter = 'D'; letter <= 'Z'; ++letter) drives_.Map(letter, (root_ / "data").string());
  EXPECT_THROW(Given(root_ / "plans" / "bridge-final.kvn"), GivenDrawingError);
}

}  // namespace
}  // namespace korvane::platform
