/*
 * Runs FindFile on real files in temporary folders and checks the status it returns and the entry
 * it fills. Mode 1 starts a search and mode 2 carries it on, so calls on one Drives depend on the
 * calls before them, and tests that walk through cases build a new Drives for each. The entry
 * works both ways: its attribute goes in as a mask and its separators stay, while a match
 * overwrites the rest.
 */
#include "browse/find_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/harness.h"

namespace korvane {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

void Touch(const fs::path& path, size_t bytes = 0) { testing::WriteFile(path, std::string(bytes, 'x')); }

// Sets a file's modification time to a local date and time, as DOS stamps it.
void SetLocalTime(const fs::path& path, int year, int month, int day, int hour, int minute, int second) {
  // tm counts years from 1900 and months from 0, so July 1988 is stored as 88 and 6.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // With -1 mktime works out daylight saving for that date itself. A fixed 0 would move summer
  // times by an hour in zones that have it, and 13:05 would come back as 14:05.
  local.tm_isdst = -1;
  const timespec when{std::mktime(&local), 0};
  // utimensat wants the access time first and the modification time second; both get the same
  // value.
  const timespec times[2] = {when, when};
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// C: is a fresh folder, B: its drawings subfolder, D: a folder that is not there.
struct Drives {
  // Must stay above files: members are built in the order declared, and the initializer of files
  // reads folder.
  TempFolder folder;
  platform::DosFiles files{[this] {
    auto table = platform::DriveTable::Default(folder.Path().string());
    // Nothing creates "gone", so D: is mapped but leads nowhere and gives status 2, while the
    // unmapped Q: gives 259.
    table.Map('D', (folder.Path() / "gone").string());
    return table;
  }()};
  fs::path B() const { return folder.Path() / "drawings"; }
};

// The name field as the caller passes it, before anything was found.
const std::string kUntouched(13, ' ');

struct Call {
  int mode;
  int status;
  std::string name;               // the entry's name afterwards, the one before when nothing was found
  const char* pattern = nullptr;  // when not the case's own
};

// The calls run in order on one entry and one Drives, so each sees what the earlier ones left.
struct StatusCase {
  const char* what;
  std::vector<std::string> files;  // in B:
  const char* pattern;
  std::vector<Call> calls;
};

TEST(FindFile, ReportsEveryOutcomeAsAStatus) {
  const StatusCase cases[] = {
      {"empty folder", {}, "B:*.KVN", {{1, 274, kUntouched}}},
      {"nothing matches", {"A.TXT"}, "B:*.KVN", {{1, 274, kUntouched}}},
      {"missing path", {"A.KVN"}, "B:\\NOWHERE\\*.KVN", {{1, 259, kUntouched}}},
      {"unmapped drive", {}, "Q:*.KVN", {{1, 259, kUntouched}}},
      {"drive whose folder is missing", {}, "D:*.KVN", {{1, 2, kUntouched}}},
      {"no valid name to search for", {"A.KVN"}, "B:A.KVNX", {{1, 258, kUntouched}}},
      {"next without a first", {"A.KVN"}, "B:*.KVN", {{2, 274, kUntouched}}},
      {"modes 0 and 3 leave the search as it was",
       {"A.KVN", "B.KVN"},
       "B:*.KVN",
       {{1, 0, "A.KVN"}, {0, 511, "A.KVN"}, {3, 511, "A.KVN"}, {2, 0, "B.KVN"}, {-1, 511, "B.KVN"}, {2, 274, "B.KVN"}}},
      {"after the last match, and again",
       {"A.KVN"},
       "B:*.KVN",
       {{1, 0, "A.KVN"}, {2, 274, "A.KVN"}, {2, 274, "A.KVN"}}},
      {"a new first starts over", {"A.KVN", "B.KVN"}, "B:*.KVN", {{1, 0, "A.KVN"}, {2, 0, "B.KVN"}, {1, 0, "A.KVN"}}},
      {"a failed first ends the search before it",
       {"A.KVN", "B.KVN"},
       "B:*.KVN",
       {{1, 0, "A.KVN"}, {1, 259, "A.KVN", "B:\\NOWHERE\\*.KVN"}, {2, 274, "A.KVN"}}},
  };
  for (const StatusCase& c : cases) {
    Drives drives;
    for (const std::string& name : c.files) Touch(drives.B() / name, 10);
    FoundFile entry;
    for (const Call& call : c.calls) {
      // Copied before the call, since a failing call must leave the entry as it was.
      const FoundFile before = entry;
      // In the last case the second call brings its own pattern and fails with 259. The third
      // falls back to B:*.KVN and gets 274 although B.KVN was still to come, because the failed
      // first ended the search.
      const int status = FindFile(drives.files, call.pattern ? call.pattern : c.pattern, call.mode, entry);
      EXPECT_EQ(status, call.status) << c.what << ", mode " << call.mode;
      EXPECT_EQ(entry.Name(), call.name) << c.what << ", mode " << call.mode;
      if (status != 0) {
        // Nothing but the status changes.
        EXPECT_EQ(entry.attribute, before.attribute) << c.what;
        EXPECT_EQ(entry.size, before.size) << c.what;
        EXPECT_EQ(entry.Time(), before.Time()) << c.what;
        EXPECT_EQ(entry.Date(), before.Date()) << c.what;
        EXPECT_EQ(entry.name, before.name) << c.what;
      }
    }
  }
}

struct StampCase {
  int year, month, day, hour, minute, second;
  const char* time;
  const char* date;
};

TEST(FindFile, WritesTheDigitPairsOfTimeAndDate) {
  // Halving drops the odd second: 7 becomes 3 steps, shown as 06, and 59 becomes 29, shown as 58.
  // The years 1980 and 2107 are the two ends of what a DOS date can hold, and 2107 shows as 07.
  const StampCase cases[] = {
      {1988, 7, 4, 13, 5, 7, "13:05:06", "07/04/88"},  // seconds are kept in steps of two
      {2003, 1, 31, 0, 0, 0, "00:00:00", "01/31/03"}, {1999, 12, 31, 23, 59, 59, "23:59:58", "12/31/99"},
      {2000, 2, 29, 9, 8, 1, "09:08:00", "02/29/00"}, {1980, 1, 1, 12, 30, 44, "12:30:44", "01/01/80"},
      {2107, 10, 9, 8, 7, 6, "08:07:06", "10/09/07"},
  };
  for (const StampCase& c : cases) {
    Drives drives;
    // The file is written before its time is set, as writing would stamp it with the present.
    Touch(drives.B() / "AB.KVN");
    SetLocalTime(drives.B() / "AB.KVN", c.year, c.month, c.day, c.hour, c.minute, c.second);
    FoundFile entry;
    ASSERT_EQ(FindFile(drives.files, "B:*.KVN", 1, entry), 0) << c.year;
    EXPECT_EQ(entry.Time(), c.time) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(entry.Date(), c.date) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(FindFile, LeavesTheSeparatorsAsTheCallerWroteThem) {
  Drives drives;
  Touch(drives.B() / "AB.KVN");
  SetLocalTime(drives.B() / "AB.KVN", 1988, 7, 4, 13, 5, 7);
  FoundFile entry;
  // Digits go to places 0-1, 3-4 and 6-7, so each '?' is replaced while the characters at 2 and 5
  // survive.
  entry.timeText = {'?', '?', 'h', '?', '?', 'm', '?', '?'};
  entry.dateText = {'?', '?', '-', '?', '?', '-', '?', '?'};
  ASSERT_EQ(FindFile(drives.files, "B:*.KVN", 1, entry), 0);
  EXPECT_EQ(entry.Time(), "13h05m06");
  EXPECT_EQ(entry.Date(), "07-04-88");
}

TEST(FindFile, WritesTheNameFieldSizeAndAttributeInPlace) {
  Drives drives;
  Touch(drives.B() / "AB.KVN", 1234);
  Touch(drives.B() / "LONGNAME.KVN", 0);
  Touch(drives.B() / "READONLY.KVN", 7);
  // Without write permission the file gets the read-only bit: 32 + 1 gives the 33 expected below.
  fs::permissions(drives.B() / "READONLY.KVN", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Its name matches *.KVN too, so only the attribute mask can keep it out.
  fs::create_directory(drives.B() / "SUB.KVN");

  FoundFile entry;
  ASSERT_EQ(FindFile(drives.files, "B:*.KVN", 1, entry), 0);
  // "AB.KVN", its character 0 and 6 bytes left over: 13 in all.
  EXPECT_EQ(std::string(entry.name.data(), 7), std::string("AB.KVN\0", 7));
  EXPECT_EQ(entry.name.size(), 13u);
  EXPECT_EQ(entry.Name(), "AB.KVN");
  EXPECT_EQ(entry.size, 1234u);
  EXPECT_EQ(entry.attribute, 32);

  ASSERT_EQ(FindFile(drives.files, "", 2, entry), 0);
  EXPECT_EQ(entry.Name(), "LONGNAME.KVN");
  EXPECT_EQ(entry.size, 0u);
  ASSERT_EQ(FindFile(drives.files, "", 2, entry), 0);
  EXPECT_EQ(entry.Name(), "READONLY.KVN");
  EXPECT_EQ(entry.attribute, 33);
  // The directory is no ordinary file: mask 32 passes it over.
  EXPECT_EQ(FindFile(drives.files, "", 2, entry), 274);

  // With the directory bit in the mask it is found, as a directory.
  FoundFile withDirectories;
  // Read as the mask before the search and overwritten by the match: 48 goes in, 16 comes out.
  withDirectories.attribute = 32 | 16;
  // The mask lets ordinary files through as well, so the pattern is narrowed to S, which SUB.KVN
  // alone begins with.
  int status = FindFile(drives.files, "B:S*.KVN", 1, withDirectories);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(withDirectories.Name(), "SUB.KVN");
  EXPECT_EQ(withDirectories.attribute, 16);
}

}  // namespace
}  // namespace korvane
