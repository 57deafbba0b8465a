/*
 * Checks that sample drawings are given to the user once, using small text files in place of real
 * drawings. A mark in the data folder decides: when it is there nothing is copied, so deleted
 * samples stay deleted. A start that finds no samples folder, or cannot make the drawing
 * directory, leaves no mark and so a later start can still give them. The fixture names the data
 * folder without making it, so a test begins as a first start unless it prepares more.
 */
#include "hosts/common/first_start_samples.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/host_file.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Keeps the host's spelling, so HOUSE.KVN and house.kvn count as two names.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class GiveSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvane-samples-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    samples_ = root_ / "samples";
    data_ = root_ / "data";
    drawings_ = data_ / "drawings";
    fs::create_directories(samples_);
    // Each file holds its own name, so a copy that landed under another name would show in its
    // contents.
    for (const char* name : {"HOUSE.KVN", "GLOBE.KVN"}) std::ofstream(samples_ / name) << "sample " << name;
    // Only drawings under DOS names are given.
    std::ofstream(samples_ / "README") << "not a drawing";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_, samples_, data_, drawings_;
};

// README is missing from the expected set because only the two drawings are to be copied.
TEST_F(GiveSamples, AFirstStartCopiesEverySampleAndLeavesTheMark) {
  EXPECT_EQ(GiveSamplesAtFirstStart(data_, samples_), "");
  EXPECT_EQ(Names(drawings_), (std::set<std::string>{"GLOBE.KVN", "HOUSE.KVN"}));
  EXPECT_EQ(ReadFile(drawings_ / "HOUSE.KVN"), "sample HOUSE.KVN");
  EXPECT_TRUE(fs::exists(data_ / kSamplesGivenMark));
}

TEST_F(GiveSamples, ALaterStartBringsBackNoneTheUserDeleted) {
  ASSERT_EQ(GiveSamplesAtFirstStart(data_, samples_), "");
  fs::remove(drawings_ / "HOUSE.KVN");
  fs::remove(drawings_ / "GLOBE.KVN");
  // The drawing directory is now empty, as it could be at a first start; the mark alone tells the
  // two apart.
  EXPECT_EQ(GiveSamplesAtFirstStart(data_, samples_), "");
  EXPECT_TRUE(Names(drawings_).empty());
}

// The program opens house.kvn as HOUSE.KVN: either is the user's drawing.
TEST_F(GiveSamples, NeverReplacesTheUsersDrawingOfASamplesName) {
  for (const char* own : {"HOUSE.KVN", "house.kvn", "House.Kvn"}) {
    SCOPED_TRACE(own);
    // Removes the mark along with the drawings, so each spelling meets a first start again.
    fs::remove_all(data_);
    fs::create_directories(drawings_);
    std::ofstream(drawings_ / own) << "the user's own";
    EXPECT_EQ(GiveSamplesAtFirstStart(data_, samples_), "");
    // The user's file holds back only the sample of its own name: GLOBE.KVN still arrives, and no
    // HOUSE.KVN appears beside house.kvn.
    EXPECT_EQ(Names(drawings_), (std::set<std::string>{"GLOBE.KVN", own}));
    EXPECT_EQ(ReadFile(drawings_ / own), "the user's own");
  }
}

TEST_F(GiveSamples, WithoutASamplesFolderNothingHappensAndALaterOneIsStillGiven) {
  // A missing samples folder is no error, hence the empty message.
  EXPECT_EQ(GiveSamplesAtFirstStart(data_, root_ / "none"), "");
  EXPECT_FALSE(fs::exists(data_ / kSamplesGivenMark));
  EXPECT_EQ(GiveSamplesAtFirstStart(data_, samples_), "");
  EXPECT_EQ(Names(drawings_).size(), 2u);
}

TEST_F(GiveSamples, AFolderThatCannotHoldTheDrawingsIsSaidAndNotMarked) {
  fs::create_directories(data_);
  // A regular file under the directory's name blocks it even when the tests run as root.
  std::ofstream(drawings_) << "a file where the drawing directory belongs";
  EXPECT_NE(GiveSamplesAtFirstStart(data_, samples_), "");
  EXPECT_FALSE(fs::exists(data_ / kSamplesGivenMark));
}

}  // namespace
}  // namespace korvane::platform
