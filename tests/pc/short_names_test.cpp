#include "pc/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pc/dos_files.h"

namespace korvane::platform {
namespace {

using Names = std::vector<std::string>;

std::string Joined(const Names& names) {
  std::string text;
  for (const std::string& n : names) text += "\"" + n + "\" ";
  return text;
}

// One folder's host names and the DOS names they must get, in the same order.
struct Folder {
  Names host;
  Names dos;
};

const Folder kFolders[] = {
    // Names that are already 8.3 keep them, in upper case.
    {{"HOUSE.KVN", "plan.kvn", "Mixed.Kvn", "NOEXT", "A.B"}, {"HOUSE.KVN", "PLAN.KVN", "MIXED.KVN", "NOEXT", "A.B"}},
    {{"My House.kvn"}, {"MYHOUS~1.KVN"}},
    {{"bridge-final.kvn"}, {"BRIDGE~1.KVN"}},
    {{"ab cd.kvn"}, {"ABCD~1.KVN"}},
    // Collisions are numbered in byte order of the host names: ' ' comes before '.'.
    {{"My House.kvn", "My House 2.kvn", "my house old.kvn"}, {"MYHOUS~2.KVN", "MYHOUS~1.KVN", "MYHOUS~3.KVN"}},
    // A file that holds a short name as its own keeps it; the long name takes the next.
    {{"My House.kvn", "MYHOUS~1.KVN"}, {"MYHOUS~2.KVN", "MYHOUS~1.KVN"}},
    {{"myhous~1.kvn", "My House.kvn"}, {"MYHOUS~1.KVN", "MYHOUS~2.KVN"}},
    // From the tenth on, the base gives up a character for the longer tail.
    {{"drawing no 1.kvn", "drawing no 2.kvn", "drawing no 3.kvn", "drawing no 4.kvn", "drawing no 5.kvn",
      "drawing no 6.kvn", "drawing no 7.kvn", "drawing no 8.kvn", "drawing no 9.kvn", "drawing no 10.kvn"},
     {"DRAWIN~1.KVN", "DRAWIN~3.KVN", "DRAWIN~4.KVN", "DRAWIN~5.KVN", "DRAWIN~6.KVN", "DRAWIN~7.KVN", "DRAWIN~8.KVN",
      "DRAWIN~9.KVN", "DRAWI~10.KVN", "DRAWIN~2.KVN"}},
    // Names that differ only in case: the first in byte order (upper case first) keeps the name.
    {{"ab.kvn", "AB.KVN", "Ab.kvn"}, {"AB~2.KVN", "AB.KVN", "AB~1.KVN"}},
    // The extension is the part after the last dot, cut to three; other dots are dropped.
    {{"Plan View.KVN", "notes.text", "archive.tar.gz", "README file", "trailing."},
     {"PLANVI~1.KVN", "NOTES~1.TEX", "ARCHIV~1.GZ", "README~1", "TRAILI~1"}},
    // Dots inside the base, within its first characters, are dropped all the same.
    {{"a.b.kvn", "v1.2 plan.kvn", "x.y.z"}, {"AB~1.KVN", "V12PLA~1.KVN", "XY~1.Z"}},
    // A longer extension is cut, so a backup of a drawing may list as a drawing.
    {{"house.kvnx", "house.kvn~"}, {"HOUSE~1.KVN", "HOUSE~2.KVN"}},
    // Characters DOS does not allow become '_', one per UTF-8 character; spaces and dots go.
    {{"a+b=c.kvn", "[draft].kvn", "\xC3\xA9t\xC3\xA9.kvn", "semi;colon,comma.k v", "tab\there.kvn"},
     {"A_B_C~1.KVN", "_DRAFT~1.KVN", "_T_~1.KVN", "SEMI_C~1.KV", "TAB_HE~1.KVN"}},
    // The characters DOS does allow are kept, '~' among them.
    {{"it's {mine} #1!.kvn"}, {"IT'S{M~1.KVN"}},
    // A name with nothing left of its base still gets one.
    {{" .kvn", "+.kvn"}, {"_~1.KVN", "_~2.KVN"}},
    {{}, {}},
};

TEST(ShortNamesTest, EachFolderGetsItsNames) {
  for (const Folder& f : kFolders) EXPECT_EQ(ShortNames(f.host), f.dos) << "folder " << Joined(f.host);
}

TEST(ShortNamesTest, NamesAreValidDistinctAndIndependentOfTheListingOrder) {
  for (const Folder& f : kFolders) {
    const Names forward = ShortNames(f.host);
    Names reversedHost(f.host.rbegin(), f.host.rend());
    const Names reversed = ShortNames(reversedHost);
    std::set<std::string> distinct;
    for (size_t i = 0; i < f.host.size(); ++i) {
      EXPECT_TRUE(IsValidDosName(forward[i])) << forward[i];
      distinct.insert(forward[i]);
      // The same host name gets the same DOS name whichever order the host lists them in.
      EXPECT_EQ(reversed[f.host.size() - 1 - i], forward[i]) << f.host[i];
    }
    EXPECT_EQ(distinct.size(), f.host.size()) << "folder " << Joined(f.host);
  }
}

// Host names made from a pattern with the numbers 1 to `count`, zero-padded so
// that byte order is number order.
Names Numbered(const char* pattern, int count) {
  Names host;
  for (int k = 1; k <= count; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, k);
    host.push_back(name);
  }
  return host;
}

TEST(ShortNamesTest, ThousandsOfLikeNamesTakeTheNumbersInByteOrderAndCutTheBaseForLongerOnes) {
  const Names dos = ShortNames(Numbered("drawing number %04d.kvn", 1200));
  const std::map<int, std::string> expected = {{1, "DRAWIN~1.KVN"},    {9, "DRAWIN~9.KVN"},   {10, "DRAWI~10.KVN"},
                                               {99, "DRAWI~99.KVN"},   {100, "DRAW~100.KVN"}, {999, "DRAW~999.KVN"},
                                               {1000, "DRA~1000.KVN"}, {1200, "DRA~1200.KVN"}};
  for (const auto& [k, name] : expected) EXPECT_EQ(dos[k - 1], name) << k;
  EXPECT_EQ(std::set<std::string>(dos.begin(), dos.end()).size(), dos.size());
}

TEST(ShortNamesTest, BasesThatDifferInTheSixthCharacterMeetAtTheLongerTails) {
  // SHOT0001 to SHOT0099 and SHOT0100 on: SHOT00~n and SHOT01~n apart, then
  // both SHOT0~nn, which the first takes, so the second goes on at SHOT~100.
  const Names dos = ShortNames(Numbered("shot %04d.png", 110));
  const std::map<int, std::string> expected = {{1, "SHOT00~1.PNG"},   {10, "SHOT0~10.PNG"},  {99, "SHOT0~99.PNG"},
                                               {100, "SHOT01~1.PNG"}, {108, "SHOT01~9.PNG"}, {109, "SHOT~100.PNG"},
                                               {110, "SHOT~101.PNG"}};
  for (const auto& [k, name] : expected) EXPECT_EQ(dos[k - 1], name) << k;
}

}  // namespace
}  // namespace korvane::platform
