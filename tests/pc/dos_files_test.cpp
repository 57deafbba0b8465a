/*
 * Runs DOS paths, names, searches and transfers against real host folders and checks which host
 * file each one reaches, or which ErrorKind or SearchResult comes back. The fixture builds a
 * temporary tree, maps drive letters onto it in a DriveTable and hands out a DosFiles over that
 * table; extra drives are mapped before Files() is called. Host files are mostly prepared and
 * inspected with plain host calls, so a mistake shared by the writing and reading code would still
 * show. Opens and transfers report failure by throwing ProgramError, which KindThrown turns into a
 * comparable value, while searches return a status. Tests that need a mount or another user skip
 * themselves when the host refuses.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "support/host_file.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// An existing file is emptied and refilled in place and so keeps its permissions, which lets
// table-driven tests put the same name back before each case.
void PutHostFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every name in a host folder, including those a DOS program cannot see.
std::vector<std::string> HostListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted by byte to compare with
  // literal lists. Capitals come before small letters: "NEW.KVN" stands before "plans".
  std::sort(names.begin(), names.end());
  return names;
}

// The kind of the ProgramError that `action` throws, or nothing.
std::optional<ErrorKind> KindThrown(const std::function<void()>& action) {
  // Only ProgramError is turned into a result. Any other exception passes through and fails the
  // test, so a wrong exception type cannot look like "no error".
  try {
    action();
  } catch (const ProgramError& e) {
    return e.Kind();
  }
  return std::nullopt;
}

// Gives an absent kind a text of its own, so that expecting no error and expecting a certain kind
// go through the same EXPECT_EQ, and a mismatch prints the kind's number.
std::string KindText(std::optional<ErrorKind> kind) {
  return kind ? std::to_string(static_cast<int>(*kind)) : std::string("no error");
}

// The names a search yields, cut at their character 0.
std::vector<std::string> SearchNames(DosFiles& files, const std::string& pattern, uint8_t attributes) {
  // The loop ends at the first result other than Found, so a failed search gives the same empty
  // list as one that matches nothing. Tests that care about the difference call FindFirst
  // themselves.
  std::vector<std::string> names;
  DirEntry entry;
  for (SearchResult r = files.FindFirst(pattern, attributes, entry); r == SearchResult::Found;
       r = files.FindNext(entry))
    names.emplace_back(entry.name.data());
  return names;
}

// Runs a part of a test as the unprivileged user and group, so that host
// permissions apply even when the tests run as root.
class Unprivileged {
 public:
  // The order matters: the supplementary groups are saved first, and groups and group id are
  // dropped before the user id, because a process that is no longer root may not change them.
  // Without root nothing is switched and Active() is true.
  Unprivileged() : wasRoot_(::geteuid() == 0) {
    if (!wasRoot_) return;
    // A first call with size 0 only returns the count; its failure value of -1 is raised to 0 so
    // that it cannot become a huge size.
    groups_.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) return;
    // The chain stops at the first refusal, leaving active_ false though earlier steps may have
    // taken effect. The destructor therefore restores everything whenever the run began as root,
    // whatever active_ says.
    active_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  // The user id goes back first, since only root may set the groups again. That is possible
  // because only the effective ids were changed; the real user id stays root throughout.
  ~Unprivileged() {
    if (!wasRoot_) return;
    // Anything less than a full return to root would make the rest of the run wrong.
    if (::geteuid() != 0 && ::seteuid(0) != 0) std::abort();
    if (::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
  }
  // False when running as root and the switch was refused.
  bool Active() const { return !wasRoot_ || active_; }

 private:
  // Serves as both user id and group id. Files made by root in the fixture belong to neither, so
  // for them the "others" permission bits decide.
  static constexpr uid_t kNobody = 65534;
  bool wasRoot_;
  bool active_ = false;
  std::vector<gid_t> groups_;
};

// C and B are real folders, E leads to a path that does not exist and F to a plain file, which
// gives two ways for a mapped drive not to be ready. Q is left unmapped for the unknown-drive
// cases. The folders lie side by side under root_, so root_ also serves as the "outside" of a
// drive.
class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in the string itself, so the string must be writable,
    // and root_ can be set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "korvane-dos-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    c_ = root_ / "c";
    b_ = root_ / "b";
    fs::create_directories(c_);
    fs::create_directories(b_);
    PutHostFile(root_ / "not-a-folder", "x");
    // The letters are given in both cases on purpose: paths in the tests name drives as "c:" and
    // "C:", "b:" and "B:" alike.
    drives_.Map('c', c_.string());
    drives_.Map('B', b_.string());
    drives_.Map('E', (root_ / "missing").string());
    drives_.Map('F', (root_ / "not-a-folder").string());
  }
  // Mounts go first, because a folder with something mounted on it cannot be removed. Permissions
  // come next, since some tests lock folders that remove_all must enter.
  void TearDown() override {
    // MNT_DETACH takes the mount out of the tree at once, even if something on it is still in use.
    for (const fs::path& m : mounts_) ::umount2(m.c_str(), MNT_DETACH);
    std::error_code ignored;
    // The root is opened up before the walk, which has to read it. The error code keeps a failed
    // cleanup from throwing.
    fs::permissions(root_, fs::perms::owner_all, ignored);
    for (const auto& e : fs::recursive_directory_iterator(root_, ignored))
      if (!e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  // Mounts a tmpfs on a new folder and maps `letter` onto it.
  bool MountTmpfs(char letter, const std::string& name, const char* options) {
    // False means the host refused the mount; callers then skip their test. The letter is mapped
    // and the folder noted for TearDown only after the mount succeeded.
    const fs::path folder = root_ / name;
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) return false;
    mounts_.push_back(folder);
    drives_.Map(letter, folder.string());
    return true;
  }

  // Call this after mapping any extra drive; no test relies on a later Map reaching a DosFiles
  // that already exists.
  DosFiles Files() { return DosFiles(drives_); }

  fs::path root_, c_, b_;
  DriveTable drives_;
  std::vector<fs::path> mounts_;
};

TEST(DosNameTest, ValidNamesAreEightDotThreeFromTheDosCharacters) {
  // A valid name has one to eight characters, optionally followed by one dot and one to three
  // more, in either letter case. "LONG_NAME.KVN" fails because "LONG_NAME" has nine characters,
  // not because of the underscore, which "-@^_`{}~.X1" shows to be allowed. "A." fails for its
  // empty extension. The name with a character 0 needs an explicit length, or it would end there
  // and be tested as the valid "A".
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"A", true},
      {"ABCDEFGH", true},
      {"ABCDEFGH.EXT", true},
      {"ab.kvn", true},
      {"!#$%&'()", true},
      {"-@^_`{}~.X1", true},
      {"12345678.123", true},
      {"", false},
      {".", false},
      {"..", false},
      {".KVN", false},
      {"ABCDEFGHI", false},
      {"A.ABCD", false},
      {"A.B.C", false},
      {"A.", false},
      {"A B", false},
      {"A*", false},
      {"A?.KVN", false},
      {"\x82T\xE9", false},
      {std::string("A\0B", 3), false},
      {"A:B", false},
      {"A+B", false},
      {"A,B", false},
      {"A;B", false},
      {"A=B", false},
      {"A[B]", false},
      {"A\"B", false},
      {"A\\B", false},
      {"A/B", false},
      {"LONG_NAME.KVN", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDosName(c.name), c.valid) << "name \"" << c.name << "\"";
}

TEST_F(DosFilesTest, PathsResolveAsDosResolvesThem) {
  PutHostFile(c_ / "TOP.KVN", "top");
  fs::create_directories(c_ / "plans" / "sub");
  PutHostFile(c_ / "plans" / "house.kvn", "house");
  PutHostFile(c_ / "plans" / "sub" / "deep.kvn", "deep");
  PutHostFile(b_ / "ab.kvn", "ab");
  PutHostFile(c_ / "long_name.kvn", "long");
  PutHostFile(root_ / "outside.kvn", "outside");
  // Links inside a drive count as absent, wherever they point.
  fs::create_symlink(c_ / "TOP.KVN", c_ / "link.kvn");
  fs::create_symlink(root_ / "outside.kvn", c_ / "out.kvn");
  // A link to a folder matters differently from a link to a file: as a middle part of a path it
  // counts as a missing folder and gives PathNotFound, while a linked file at the end gives
  // FileNotFound.
  fs::create_symlink(root_, c_ / "escape");
  DosFiles files = Files();

  // The file's contents when it opens, otherwise the error kind.
  using Outcome = std::variant<std::string, ErrorKind>;
  // A missing folder on the way gives PathNotFound and a missing last name FileNotFound; a
  // malformed name anywhere gives BadFileName. An unmapped drive is PathNotFound, but a mapped one
  // whose folder is absent or no folder is DriveNotReady. Without a letter the path is taken on C,
  // so "/etc/passwd" looks for a folder "etc" there. ".." may climb back inside a drive, as in
  // PLANS, SUB, back to PLANS, then HOUSE.KVN, but one step above its root is PathNotFound.
  const struct {
    std::string path;
    Outcome outcome;
  } cases[] = {
      {"TOP.KVN", "top"},
      {"top.kvn", "top"},
      {"c:top.kvn", "top"},
      {"C:\\TOP.KVN", "top"},
      {"C:/Top.Kvn", "top"},
      {"\\TOP.KVN", "top"},
      {"C:\\\\PLANS\\\\HOUSE.KVN", "house"},
      {"C:PLANS\\HOUSE.KVN", "house"},
      {"C:\\plans/sub\\DEEP.KVN", "deep"},
      {"C:\\PLANS\\.\\SUB\\..\\HOUSE.KVN", "house"},
      {"C:\\PLANS\\SUB\\..\\..\\TOP.KVN", "top"},
      {"b:ab.kvn", "ab"},
      {"B:\\AB.KVN", "ab"},
      {"C:\\..\\TOP.KVN", ErrorKind::PathNotFound},
      {"C:\\PLANS\\..\\..\\OUTSIDE.KVN", ErrorKind::PathNotFound},
      {"..\\OUTSIDE.KVN", ErrorKind::PathNotFound},
      {"C:\\NOPE\\HOUSE.KVN", ErrorKind::PathNotFound},
      {"C:\\TOP.KVN\\X.KVN", ErrorKind::PathNotFound},
      {"C:\\ESCAPE\\OUTSIDE.KVN", ErrorKind::PathNotFound},
      {"/etc/passwd", ErrorKind::PathNotFound},
      {"C:\\MISSING.KVN", ErrorKind::FileNotFound},
      {"C:\\PLANS", ErrorKind::FileNotFound},
      {"C:\\LINK.KVN", ErrorKind::FileNotFound},
      {"C:\\OUT.KVN", ErrorKind::FileNotFound},
      {"C:\\LONG_N~1.KVN", "long"},
      {"C:\\LONG_NAME.KVN", ErrorKind::BadFileName},
      {"C:\\BAD NAME.KVN", ErrorKind::BadFileName},
      {"C:\\TOOLONGNAME.KVN", ErrorKind::BadFileName},
      {"C:\\TOP.KVNX", ErrorKind::BadFileName},
      {"C:\\BAD NAME\\TOP.KVN", ErrorKind::BadFileName},
      {"C:\\PLANS\\", ErrorKind::BadFileName},
      {"C:\\PLANS\\.", ErrorKind::BadFileName},
      {"B:", ErrorKind::BadFileName},
      {"", ErrorKind::BadFileName},
      {"1:TOP.KVN", ErrorKind::BadFileName},
      {"C:\\\x82T\xE9.KVN", ErrorKind::BadFileName},
      {std::string("C:\\TOP.KVN\0X", 12), ErrorKind::BadFileName},
      {"Q:TOP.KVN", ErrorKind::PathNotFound},
      {"E:TOP.KVN", ErrorKind::DriveNotReady},
      {"e:\\SUB\\TOP.KVN", ErrorKind::DriveNotReady},
      {"F:TOP.KVN", ErrorKind::DriveNotReady},
      // The name is checked before any disk is asked.
      {"E:\\BAD NAME", ErrorKind::BadFileName},
  };
  for (const auto& c : cases) {
    std::string got;
    // Opening, reading and closing all run inside the action, so an error from any of them becomes
    // the outcome. Directly after opening, Remaining() is the whole size, so one read fetches the
    // full content.
    const std::optional<ErrorKind> kind = KindThrown([&] {
      DosFile f = files.OpenRead(c.path);
      got = f.ReadBytes(f.Remaining());
      f.Close();
    });
    if (const auto* want = std::get_if<std::string>(&c.outcome)) {
      EXPECT_FALSE(kind) << c.path << ": error " << KindText(kind);
      EXPECT_EQ(got, *want) << c.path;
    } else {
      EXPECT_EQ(KindText(kind), KindText(std::get<ErrorKind>(c.outcome))) << c.path;
    }
  }
}

TEST_F(DosFilesTest, WritingFindsExistingNamesInAnyCaseAndCreatesUpperCaseOnes) {
  fs::create_directories(c_ / "plans");
  PutHostFile(c_ / "plans" / "house.kvn", "old house");
  PutHostFile(c_ / "TOP.KVN", "top");
  PutHostFile(root_ / "outside.kvn", "outside");
  fs::create_symlink(root_ / "outside.kvn", c_ / "LINK.KVN");
  DosFiles files = Files();

  // Both ways of opening meet an existing name and a new one. An existing host name is found in
  // any case and kept, so HOUSE.KVN fills "house.kvn"; a name not found is created in capitals, so
  // "Fresh.Kvn" becomes "FRESH.KVN".
  const struct {
    std::string path;
    bool replace;
  } opens[] = {
      {"C:\\PLANS\\HOUSE.KVN", false}, {"c:new.kvn", false}, {"C:TOP.KVN", true}, {"C:\\Plans\\Fresh.Kvn", true}};
  for (const auto& o : opens) {
    DosFile f = o.replace ? files.OpenReplace(o.path) : files.OpenWrite(o.path);
    f.WriteBytes("xy");
    f.Close();
  }
  // The exact lists also prove that no second file differing only in case was made, and that no
  // temporary file remains.
  EXPECT_EQ(HostListing(c_), (std::vector<std::string>{"LINK.KVN", "NEW.KVN", "TOP.KVN", "plans"}));
  EXPECT_EQ(HostListing(c_ / "plans"), (std::vector<std::string>{"FRESH.KVN", "house.kvn"}));
  for (const fs::path& p : {c_ / "plans" / "house.kvn", c_ / "NEW.KVN", c_ / "TOP.KVN", c_ / "plans" / "FRESH.KVN"})
    EXPECT_EQ(ReadFile(p), "xy") << p;

  // A directory, or a name the host holds as something else than a file, cannot be written.
  for (const std::string path : {"C:\\PLANS", "C:\\LINK.KVN"}) {
    // Reading the same two names gives FileNotFound, as the path test shows; writing cannot treat
    // them as absent, because the host name is already taken.
    EXPECT_EQ(KindText(KindThrown([&] { files.OpenWrite(path); })), KindText(ErrorKind::BadFileNameOrNumber)) << path;
    EXPECT_EQ(KindText(KindThrown([&] { files.OpenReplace(path); })), KindText(ErrorKind::BadFileNameOrNumber)) << path;
  }
  // The refused opens must not have followed the link and emptied the file it points to.
  EXPECT_EQ(ReadFile(root_ / "outside.kvn"), "outside");
}

TEST_F(DosFilesTest, BytesAreWrittenAndReadBackAsTheyAre) {
  DosFiles files = Files();
  DosFile out = files.OpenWrite("C:FIELDS.DAT");
  // The literal is split after \x80 because a hex escape takes in all hex digits that follow, and
  // "AB" would become part of it. The length of 7 is given because the bytes include a character
  // 0.
  const std::string bytes(
      "\x34\x12\xFF\x00\x80"
      "AB",
      7);
  out.WriteBytes(bytes);
  // An empty write is allowed and adds nothing: the total is 7 + 0 + 2 = 9 bytes, the count
  // expected from Remaining() below.
  out.WriteBytes("");
  out.WriteBytes(std::string("\0z", 2));
  out.Close();
  EXPECT_EQ(ReadFile(c_ / "FIELDS.DAT"), bytes + std::string("\0z", 2));

  DosFile in = files.OpenRead("c:\\fields.dat");
  EXPECT_EQ(in.Remaining(), 9u);
  EXPECT_EQ(in.ReadBytes(7), bytes);
  // Reading zero bytes is allowed and leaves the position alone, so 9 - 7 = 2 bytes are still
  // left.
  EXPECT_EQ(in.ReadBytes(0), "");
  EXPECT_EQ(in.Remaining(), 2u);
  EXPECT_EQ(in.ReadBytes(2), std::string("\0z", 2));
  EXPECT_EQ(in.Remaining(), 0u);
  // With nothing left, even one byte is refused, and the file can still be closed normally
  // afterwards.
  EXPECT_EQ(KindText(KindThrown([&] { in.ReadBytes(1); })), KindText(ErrorKind::ReadPastEnd));
  in.Close();
}

TEST_F(DosFilesTest, OpenWriteTruncatesTheOldFile) {
  PutHostFile(c_ / "OLD.KVN", "a much longer old content");
  DosFiles files = Files();
  DosFile f = files.OpenWrite("C:OLD.KVN");
  f.WriteBytes(std::string("\x07\x00", 2));
  f.Close();
  // The old content had 25 bytes and the new has 2. Comparing the whole file shows that no tail of
  // the old one survives.
  EXPECT_EQ(ReadFile(c_ / "OLD.KVN"), std::string("\x07\x00", 2));
}

TEST_F(DosFilesTest, TransfersCrossingTheBuffersSurviveARoundTrip) {
  // Enough transfers of odd sizes that both buffers fill and refill many times
  // at odd offsets, and some larger than a buffer.
  constexpr int kCount = 60000;
  // The size and bytes depend on i alone, so the reading loop can compute each piece again instead
  // of keeping them all. Every seventh piece may be large: i = 8 gives 1 + 8 = 9 bytes, while i =
  // 26999, a multiple of 7, gives 1 + 8999 = 9000.
  const auto piece = [](int i) {
    std::string p(size_t(i % 7 == 0 ? 1 + i % 9000 : 1 + i % 13), '\0');
    for (size_t k = 0; k < p.size(); ++k) p[k] = char(i * 31 + int(k));
    return p;
  };
  DosFiles files = Files();
  DosFile out = files.OpenWrite("C:BIG.KVN");
  for (int i = 0; i < kCount; ++i) out.WriteBytes(piece(i));
  out.Close();
  DosFile in = files.OpenRead("C:BIG.KVN");
  for (int i = 0; i < kCount; ++i) {
    const std::string expected = piece(i);
    // ASSERT stops at the first difference; after one slip in position, nearly every later piece
    // would fail as well.
    ASSERT_EQ(in.ReadBytes(expected.size()), expected) << i;
  }
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(DosFilesTest, ShortFilesAreReportedWithoutAllocating) {
  DosFiles files = Files();
  // The count has to be checked against the bytes left before room is made for the result. A
  // string of SIZE_MAX bytes cannot be built: the library would throw std::length_error, which
  // KindThrown does not catch. Of "abcd", 4 bytes may be read and 5 may not.
  const struct {
    std::string bytes;
    size_t count;
    std::optional<ErrorKind> kind;
    const char* label;
  } cases[] = {
      {"abcd", 4, std::nullopt, "exactly the bytes left"},
      {"abcd", 5, ErrorKind::ReadPastEnd, "one byte too many"},
      {"abcd", SIZE_MAX, ErrorKind::ReadPastEnd, "a count no memory holds"},
      {"", 1, ErrorKind::ReadPastEnd, "empty file"},
  };
  for (const auto& c : cases) {
    // The same host file is rewritten for each case, and a fresh DosFile reads it from the start.
    PutHostFile(c_ / "CASE.DAT", c.bytes);
    DosFile f = files.OpenRead("C:CASE.DAT");
    EXPECT_EQ(KindText(KindThrown([&] { f.ReadBytes(c.count); })), KindText(c.kind)) << c.label;
  }
}

TEST_F(DosFilesTest, AClosedOrWrongWayFileRefusesTransfers) {
  PutHostFile(c_ / "IN.DAT", "abcd");
  DosFiles files = Files();
  DosFile reading = files.OpenRead("C:IN.DAT");
  DosFile writing = files.OpenWrite("C:OUT.DAT");
  DosFile closed = files.OpenRead("C:IN.DAT");
  closed.Close();
  DosFile moved = files.OpenRead("C:IN.DAT");
  // After the move the open file belongs to taker, and moved has to behave like a closed one. It
  // is used again below on purpose.
  DosFile taker = std::move(moved);
  const struct {
    std::function<void()> action;
    const char* label;
  } cases[] = {
      {[&] { reading.WriteBytes("x"); }, "writing a file open for reading"},
      {[&] { writing.ReadBytes(1); }, "reading a file open for writing"},
      {[&] { closed.ReadBytes(1); }, "reading a closed file"},
      {[&] { closed.WriteBytes("x"); }, "writing a closed file"},
      {[&] { closed.Close(); }, "closing twice"},
      {[&] { moved.ReadBytes(1); }, "reading a moved-from file"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KindText(KindThrown(c.action)), KindText(ErrorKind::BadFileNameOrNumber)) << c.label;
  // The refused read through moved has neither closed nor advanced the file that taker now owns.
  EXPECT_EQ(taker.ReadBytes(4), "abcd");
}

TEST_F(DosFilesTest, ReplacingPutsTheNewFileInPlaceOnlyAtClose) {
  PutHostFile(c_ / "TOP.KVN", "old contents");
  // This is mode 0640, set explicitly so that the last check compares against a known value and
  // not against whatever a newly made file happens to get.
  const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(c_ / "TOP.KVN", permissions);
  DosFiles files = Files();
  DosFile f = files.OpenReplace("C:TOP.KVN");
  f.WriteBytes(std::string("\x03\x00new", 5));
  // Until Close the old file is there, and the file being written is not listed.
  EXPECT_EQ(ReadFile(c_ / "TOP.KVN"), "old contents");
  // Two host names: the untouched TOP.KVN and the new file being filled beside it. The search on
  // the next line asks for files and folders (32 and 16) and must still show only the first.
  EXPECT_EQ(HostListing(c_).size(), 2u);
  EXPECT_EQ(SearchNames(files, "C:*.*", 16 | 32), std::vector<std::string>{"TOP.KVN"});
  f.Close();
  EXPECT_EQ(ReadFile(c_ / "TOP.KVN"), std::string("\x03\x00new", 5));
  // Close has moved the new file onto the old name, so the temporary name is gone as well.
  EXPECT_EQ(HostListing(c_), std::vector<std::string>{"TOP.KVN"});
  EXPECT_EQ(fs::status(c_ / "TOP.KVN").permissions(), permissions) << "the new file keeps the old one's permissions";
}

// A save ended by the host leaves its new file behind under a hidden name. The
// next save of that name removes such leftovers older than a minute; a younger
// one may be another instance saving at that moment, and other names' are not its own.
TEST_F(DosFilesTest, ASaveRemovesItsNamesLeftoversOlderThanAMinute) {
  const auto leftover = [this](const std::string& name, int secondsOld) {
    PutHostFile(c_ / name, "half");
    // Sets access and modification time into the past, so a file written just now looks like one
    // left by an earlier run.
    const timespec when[2] = {{::time(nullptr) - secondsOld, 0}, {::time(nullptr) - secondsOld, 0}};
    ::utimensat(AT_FDCWD, (c_ / name).c_str(), when, 0);
  };
  // A leftover is recognised by a dot, the DOS name, another dot and exactly eight small letters
  // or digits. Seven characters, capitals or a further ".x" make it some other file, which must
  // stay. The age of 62 seconds lies just past the limit of a minute.
  const struct {
    const char* name;
    int secondsOld;
    bool removed;
  } cases[] = {
      {".TOP.KVN.0a1b2c3d", 3600, true},    {".TOP.KVN.zzzzzzzz", 62, true},
      {".TOP.KVN.y0y0y0y0", 20, false},      // young: perhaps another save in progress
      {".OTHER.KVN.0a1b2c3d", 3600, false},  // another name's
      {".TOP.KVN.0a1b2c3", 3600, false},     // not a name the program makes
      {".TOP.KVN.0A1B2C3D", 3600, false},   {".TOP.KVN.0a1b2c3d.x", 3600, false},
  };
  // The second pass never calls Close, so it proves that removing the leftovers does not depend on
  // the save being completed.
  for (bool completes : {true, false}) {
    SCOPED_TRACE(completes ? "a save that completes" : "a save abandoned");
    for (const auto& c : cases) leftover(c.name, c.secondsOld);
    DosFiles files = Files();
    {
      // The surrounding block ends the file's life before the checks; on the second pass that
      // destruction is what abandons the save. The path is typed in small letters, yet the
      // leftovers of TOP.KVN are the ones found.
      DosFile f = files.OpenReplace("C:top.kvn");
      f.WriteBytes("new");
      if (completes) f.Close();
    }
    for (const auto& c : cases) EXPECT_EQ(fs::exists(c_ / c.name), !c.removed) << c.name;
    // Clears the survivors so that both passes start alike. Removing a name that is already gone
    // is no error.
    for (const auto& c : cases) fs::remove(c_ / c.name);
  }
}

// The host's requests to end (SIGTERM, SIGHUP) wait while a new file stands
// beside the old one, and only then.
TEST_F(DosFilesTest, EndRequestsWaitOnlyWhileANewFileStandsBesideTheOld) {
  // With a null new set, pthread_sigmask changes nothing and only reports the calling thread's
  // current mask. The result is true only when both signals are blocked.
  const auto held = [] {
    sigset_t now;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, SIGTERM) == 1 && sigismember(&now, SIGHUP) == 1;
  };
  DosFiles files = Files();
  // If the signals were already blocked at the start, the later checks could not tell who had
  // blocked them, so the test stops here.
  ASSERT_FALSE(held());
  {
    DosFile f = files.OpenReplace("C:A.KVN");
    EXPECT_TRUE(held());
    f.WriteBytes("x");
    f.Close();
    EXPECT_FALSE(held()) << "after putting in place";
  }
  {
    // This file is never closed; leaving the block destroys it, which has to release the signals
    // just as Close does.
    DosFile f = files.OpenReplace("C:A.KVN");
    EXPECT_TRUE(held());
  }
  EXPECT_FALSE(held()) << "after abandoning";
  // Without a count the fault strikes the very first write. The failed write already gives up the
  // new file, so the signals are free again while f itself still exists.
  files.InjectFault(DosFiles::Step::Write, ErrorKind::DiskFull);
  DosFile f = files.OpenReplace("C:A.KVN");
  EXPECT_THROW(f.WriteBytes("x"), ProgramError);
  EXPECT_FALSE(held()) << "after a failed write";
  DosFile plain = files.OpenWrite("C:B.KVN");
  EXPECT_FALSE(held()) << "a plain write replaces nothing";
}

TEST_F(DosFilesTest, AFailedOrAbandonedReplacementLeavesTheOldFile) {
  // The split keeps the "b" of "bytes" out of the hex escape \xFF, and the length of 10 carries
  // the text past its character 0.
  const std::string old(
      "old\x00\xFF"
      "bytes",
      10);
  DosFiles files = Files();
  const struct {
    std::function<void(DosFile&)> work;  // runs on a replacement of TOP.KVN
    std::optional<ErrorKind> kind;       // thrown by the work
    const char* label;
  } cases[] = {
      {[&](DosFile& f) {
         // Ten bytes may pass. The first write brings the total to 8, the second would bring it to
         // 12 and is refused.
         files.InjectFault(platform::DosFiles::Step::Write, ErrorKind::DiskFull, 10);
         f.WriteBytes("12345678");
         f.WriteBytes("abcd");
       },
       ErrorKind::DiskFull, "disk full at the write"},
      {[&](DosFile& f) {
         // With three bytes allowed, "12" passes and "34" would reach 4. The exception is
         // swallowed here so that the kind recorded for this case is the one Close throws.
         files.InjectFault(platform::DosFiles::Step::Write, ErrorKind::WriteProtected, 3);
         try {
           f.WriteBytes("12");
           f.WriteBytes("34");
         } catch (const ProgramError&) {
         }
         // The temporary file is gone as soon as the write fails.
         EXPECT_EQ(HostListing(c_), std::vector<std::string>{"TOP.KVN"});
         f.Close();
       },
       ErrorKind::WriteProtected, "close after a failed write reports it again"},
      {[&](DosFile& f) {
         // Here all the data has been accepted, so only the kind thrown by Close tells the caller
         // that the save did not take place.
         files.InjectFault(platform::DosFiles::Step::Close, ErrorKind::MediaError);
         f.WriteBytes("complete");
         f.Close();
       },
       ErrorKind::MediaError, "the close fails"},
      {[&](DosFile& f) {
         // The last step fails, after the new file is complete and closed; it must still be
         // removed and the old one left alone.
         files.InjectFault(platform::DosFiles::Step::PutInPlace, ErrorKind::DiskFull);
         f.WriteBytes("complete");
         f.Close();
       },
       ErrorKind::DiskFull, "putting it in place fails"},
      {[&](DosFile& f) { f.WriteBytes("never closed"); }, std::nullopt, "destroyed without Close"},
      {[&](DosFile& f) {
         f.WriteBytes("moved over");
         // The right side is opened first and reads the old file. The assignment then drops the
         // unfinished replacement, which must count as abandoning it, not as completing it.
         f = files.OpenRead("C:TOP.KVN");
       },
       std::nullopt, "another file moved over it"},
  };
  for (const auto& c : cases) {
    // Puts the old content back before each case, so that damage done by one case cannot hide or
    // cause a failure in the next.
    PutHostFile(c_ / "TOP.KVN", old);
    std::optional<ErrorKind> kind;
    {
      // The file must be destroyed before the checks, because for the abandoned cases its
      // destructor is what removes the temporary file.
      DosFile f = files.OpenReplace("C:TOP.KVN");
      kind = KindThrown([&] { c.work(f); });
    }
    EXPECT_EQ(KindText(kind), KindText(c.kind)) << c.label;
    EXPECT_EQ(ReadFile(c_ / "TOP.KVN"), old) << c.label;
    EXPECT_EQ(HostListing(c_), std::vector<std::string>{"TOP.KVN"}) << c.label;
  }
}

TEST_F(DosFilesTest, AnInjectedOpenOrReadFaultFiresAtItsTurnAndOnce) {
  PutHostFile(c_ / "IN.DAT", "abcdef");
  DosFiles files = Files();
  // For the Open step the count is a number of opens: one goes through and the second fails.
  files.InjectFault(platform::DosFiles::Step::Open, ErrorKind::DriveNotReady, 1);
  files.OpenRead("C:IN.DAT").Close();  // the first open goes through
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenReplace("C:IN.DAT"); })), KindText(ErrorKind::DriveNotReady));
  // OpenReplace would otherwise have put a temporary file beside IN.DAT, so the single name shows
  // that the fault struck before anything was created.
  EXPECT_EQ(HostListing(c_), std::vector<std::string>{"IN.DAT"}) << "a refused open creates nothing";

  // For the Read step the count is in bytes: four are delivered and the read that would take the
  // fifth fails.
  files.InjectFault(platform::DosFiles::Step::Read, ErrorKind::MediaError, 4);
  DosFile f = files.OpenRead("C:IN.DAT");
  EXPECT_EQ(f.ReadBytes(4), "abcd");
  EXPECT_EQ(KindText(KindThrown([&] { f.ReadBytes(1); })), KindText(ErrorKind::MediaError));
  // The failed read did not move the position, so the next one returns the fifth byte. A failed
  // read can be repeated, unlike a failed write, which spoils the file for good.
  EXPECT_EQ(f.ReadBytes(1), "e") << "the fault fires once";
}

TEST_F(DosFilesTest, AnInjectedFaultFiresOnceOnAnyFileAndKeepsWhatWasWrittenBefore) {
  DosFiles files = Files();
  DosFile open = files.OpenWrite("C:FIRST.DAT");
  // Five bytes may pass. "1234" fits, and "56" would reach 6, so that write is refused as a whole:
  // the file ends as "1234", not "12345".
  files.InjectFault(platform::DosFiles::Step::Write, ErrorKind::DiskFull, 5);
  open.WriteBytes("1234");
  EXPECT_EQ(KindText(KindThrown([&] { open.WriteBytes("56"); })), KindText(ErrorKind::DiskFull));
  // The injected fault is already spent by now; this error comes from the file itself, which
  // remembers its first failure and repeats it for later writes and for Close.
  EXPECT_EQ(KindText(KindThrown([&] { open.WriteBytes("7"); })), KindText(ErrorKind::DiskFull))
      << "a failed file stays failed";
  EXPECT_EQ(KindText(KindThrown([&] { open.Close(); })), KindText(ErrorKind::DiskFull));
  // A save that fails part-way leaves a partial file.
  EXPECT_EQ(ReadFile(c_ / "FIRST.DAT"), "1234");

  DosFile next = files.OpenWrite("C:SECOND.DAT");
  // Nine bytes are more than the five the fault allowed, so their passing shows that it is spent
  // for other files of the same DosFiles too.
  next.WriteBytes("123456789");
  next.Close();
  EXPECT_EQ(ReadFile(c_ / "SECOND.DAT"), "123456789");
}

TEST_F(DosFilesTest, AFullDiskIsDiskFullAndLeavesNoTrace) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root; the injected fault covers disk full";
  if (!MountTmpfs('D', "full", "size=16k"))
    GTEST_SKIP() << "cannot mount tmpfs (" << std::strerror(errno) << "); the injected fault covers disk full";
  const fs::path disk = root_ / "full";
  PutHostFile(disk / "OLD.KVN", "old");
  DosFiles files = Files();
  // 64 blocks of 1024 bytes are 64 KiB, four times the size of the mounted disk.
  const std::string block(1024, 'x');
  // The replacement runs first: the temporary file it gives up must free its space, and the plain
  // write then fills the disk again.
  for (const bool replace : {true, false}) {
    // The writes and Close share one action because transfers are buffered, so the full disk may
    // be noticed later than the write that caused it.
    const std::optional<ErrorKind> kind = KindThrown([&] {
      DosFile f = replace ? files.OpenReplace("D:OLD.KVN") : files.OpenWrite("D:BIG.KVN");
      for (int i = 0; i < 64; ++i) f.WriteBytes(block);
      f.Close();
    });
    EXPECT_EQ(KindText(kind), KindText(ErrorKind::DiskFull)) << (replace ? "replace" : "write");
  }
  EXPECT_EQ(ReadFile(disk / "OLD.KVN"), "old");
  // The plain write leaves its partial BIG.KVN, while the failed replacement leaves no temporary
  // name.
  EXPECT_EQ(HostListing(disk), (std::vector<std::string>{"BIG.KVN", "OLD.KVN"}));
}

TEST_F(DosFilesTest, AReadOnlyDiskIsWriteProtected) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root; the read-only folder test covers this";
  if (!MountTmpfs('D', "ro", "size=64k"))
    GTEST_SKIP() << "cannot mount tmpfs (" << std::strerror(errno) << "); the injected fault covers this";
  const fs::path disk = root_ / "ro";
  PutHostFile(disk / "OLD.KVN", "old");
  // The disk has to be writable until OLD.KVN is on it, so it is turned read-only by a remount and
  // not mounted that way from the start.
  if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    GTEST_SKIP() << "cannot remount read-only (" << std::strerror(errno) << ")";
  DosFiles files = Files();
  const struct {
    std::function<void()> open;
    const char* label;
  } cases[] = {
      {[&] { files.OpenWrite("D:OLD.KVN"); }, "writing an existing file"},
      {[&] { files.OpenWrite("D:NEW.KVN"); }, "creating a file"},
      {[&] { files.OpenReplace("D:OLD.KVN"); }, "replacing a file"},
  };
  for (const auto& c : cases) EXPECT_EQ(KindText(KindThrown(c.open)), KindText(ErrorKind::WriteProtected)) << c.label;
  // The detail names the DOS path and the host's reason, for debugging.
  try {
    files.OpenWrite("D:NEW.KVN");
  } catch (const ProgramError& e) {
    EXPECT_NE(std::string(e.what()).find("D:NEW.KVN"), std::string::npos) << e.what();
    // EROFS is the host's error for a read-only file system; its text must reach the message
    // unchanged, beside the path as it was typed.
    EXPECT_NE(std::string(e.what()).find(std::strerror(EROFS)), std::string::npos) << e.what();
  }
  // Write protection must not affect reading.
  DosFile f = files.OpenRead("D:OLD.KVN");
  EXPECT_EQ(f.ReadBytes(3), "old");
}

TEST_F(DosFilesTest, HostPermissionsMapToWriteProtectedAndDeviceUnavailable) {
  // When the tests run as an ordinary user, that user owns the files and the owner bits let the
  // opens succeed, so the cases that need a foreign owner are left out.
  const bool otherUser = ::geteuid() == 0;  // the files below then belong to someone else
  const fs::path locked = root_ / "locked";
  fs::create_directories(locked);
  PutHostFile(locked / "OLD.KVN", "old");
  PutHostFile(locked / "SECRET.KVN", "secret");
  fs::permissions(locked / "SECRET.KVN", fs::perms::owner_read | fs::perms::owner_write);
  // Others may read OLD.KVN but not write it, and have no access to SECRET.KVN, which is mode
  // 0600. Writing the first and reading the second thus fail for different reasons and give
  // different kinds.
  fs::permissions(locked / "OLD.KVN", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const fs::perms readAndEnter =
      fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;
  // The folder can be listed and entered but not written, by its owner either. That stops the
  // temporary file of a replacement from being made, even where the old file itself could be
  // written.
  fs::permissions(locked, readAndEnter);
  // mkdtemp makes the root folder for its owner alone. Without the execute bit for others, the
  // unprivileged user would be stopped there and never reach the permissions under test.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
  drives_.Map('D', locked.string());
  DosFiles files = Files();
  const struct {
    std::function<void()> open;
    ErrorKind kind;
    bool needsOtherUser;
    const char* label;
  } cases[] = {
      {[&] { files.OpenWrite("D:NEW.KVN"); }, ErrorKind::WriteProtected, false, "creating in a read-only folder"},
      {[&] { files.OpenReplace("D:OLD.KVN"); }, ErrorKind::WriteProtected, false, "replacing in a read-only folder"},
      {[&] { files.OpenWrite("D:OLD.KVN"); }, ErrorKind::WriteProtected, true, "writing a file of another user"},
      {[&] { files.OpenRead("D:SECRET.KVN"); }, ErrorKind::DeviceUnavailable, true, "reading an unreadable file"},
  };
  {
    // The block gives root back before the host listing and content are checked below, and also
    // when the skip leaves the test early.
    Unprivileged user;
    if (!user.Active()) GTEST_SKIP() << "cannot drop root privileges";
    for (const auto& c : cases) {
      if (c.needsOtherUser && !otherUser) continue;
      EXPECT_EQ(KindText(KindThrown(c.open)), KindText(c.kind)) << c.label;
    }
  }
  EXPECT_EQ(HostListing(locked), (std::vector<std::string>{"OLD.KVN", "SECRET.KVN"}));
  EXPECT_EQ(ReadFile(locked / "OLD.KVN"), "old");
}

TEST_F(DosFilesTest, AReadOnlyFileIsWriteProtectedForEveryUser) {
  PutHostFile(c_ / "RO.KVN", "keep");
  fs::permissions(c_ / "RO.KVN", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  DosFiles files = Files();
  // Root may write a file despite its mode 0444, and a replacement needs only a writable folder.
  // To be refused for every user, both opens have to go by the file's own permission bits and not
  // by whether the host would allow them.
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenWrite("C:RO.KVN"); })), KindText(ErrorKind::WriteProtected));
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenReplace("C:RO.KVN"); })), KindText(ErrorKind::WriteProtected));
  EXPECT_EQ(ReadFile(c_ / "RO.KVN"), "keep");
}

TEST(DriveTableTest, DefaultMapsTheCurrentFolderAndItsDrawingsFolder) {
  std::string tmpl = (fs::temp_directory_path() / "korvane-drives-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path cwd = tmpl;
  DriveTable table = DriveTable::Default(cwd.string());
  // Default creates the "drawings" folder itself; the temporary folder was empty before the call.
  EXPECT_TRUE(fs::is_directory(cwd / "drawings"));
  EXPECT_EQ(table.HostFolder('c'), cwd.string());
  EXPECT_EQ(table.HostFolder('B'), (cwd / "drawings").string());
  // A letter without a folder gives no value. Map then adds it, or for a known letter such as C
  // replaces the folder, and the case of the letter matters neither when mapping nor when asking.
  EXPECT_EQ(table.HostFolder('A'), std::nullopt);
  table.Map('a', "/somewhere");
  EXPECT_EQ(table.HostFolder('A'), "/somewhere");
  table.Map('C', "/elsewhere");
  EXPECT_EQ(table.HostFolder('c'), "/elsewhere");
  fs::remove_all(cwd);
}

TEST(DriveTableTest, ADrawingsFolderThatCannotBeMadeIsADriveNotReady) {
  std::string tmpl = (fs::temp_directory_path() / "korvane-drives-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path cwd = tmpl;
  PutHostFile(cwd / "drawings", "a file in the way");
  // Default must not throw when the folder cannot be made: B stays mapped, and the trouble shows
  // only when the drive is used.
  DosFiles files(DriveTable::Default(cwd.string()));
  EXPECT_EQ(files.Drives().HostFolder('B'), (cwd / "drawings").string());
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenRead("B:X.KVN"); })), KindText(ErrorKind::DriveNotReady));
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenWrite("B:X.KVN"); })), KindText(ErrorKind::DriveNotReady));
  DirEntry entry;
  // A search reports the same condition as a return value, where the two opens above throw it.
  EXPECT_EQ(files.FindFirst("B:*.KVN", 32, entry), SearchResult::DriveNotReady);
  fs::remove_all(cwd);
}

TEST_F(DosFilesTest, SearchFailuresComeAsStatusCodes) {
  fs::create_directories(c_ / "sub");
  PutHostFile(c_ / "TOP.KVN", "top");
  DosFiles files = Files();
  // An existing folder without a match gives NoMoreFiles, and a folder that is not there
  // PathNotFound. A bad or missing last name gives FileNotFound. A malformed folder name is
  // PathNotFound here, though opening a file through the same folder name gives BadFileName.
  const struct {
    std::string pattern;
    SearchResult result;
  } cases[] = {
      {"B:*.*", SearchResult::NoMoreFiles},
      {"C:\\SUB\\*.KVN", SearchResult::NoMoreFiles},
      {"C:*.BAK", SearchResult::NoMoreFiles},
      {"C:\\NOPE\\*.*", SearchResult::PathNotFound},
      {"C:\\TOP.KVN\\*.*", SearchResult::PathNotFound},
      {"C:\\..\\*.*", SearchResult::PathNotFound},
      {"C:\\BAD NAME\\*.*", SearchResult::PathNotFound},
      {"Q:*.*", SearchResult::PathNotFound},
      {"E:*.KVN", SearchResult::DriveNotReady},
      {"F:*.KVN", SearchResult::DriveNotReady},
      {"C:", SearchResult::FileNotFound},
      {"C:\\SUB\\", SearchResult::FileNotFound},
      {"C:BAD NAME.*", SearchResult::FileNotFound},
      {"C:*.KVNX", SearchResult::FileNotFound},
  };
  for (const auto& c : cases) {
    DirEntry entry;
    // A marker value: if it is still there after the failed search, the entry was not touched.
    entry.size = 1234;
    EXPECT_EQ(static_cast<int>(files.FindFirst(c.pattern, 16 | 32, entry)), static_cast<int>(c.result)) << c.pattern;
    EXPECT_EQ(entry.size, 1234u) << c.pattern << ": the entry is kept when nothing is found";
    // A failed FindFirst leaves nothing to continue, so FindNext must end at once whatever the
    // failure was.
    EXPECT_EQ(files.FindNext(entry), SearchResult::NoMoreFiles) << c.pattern;
  }
}

TEST_F(DosFilesTest, AnUnreadableFolderIsAGeneralFailure) {
  const fs::path secret = c_ / "secret";
  fs::create_directories(secret);
  PutHostFile(secret / "A.KVN", "a");
  // Only this folder is closed, to its owner as well. The folders above it are opened for others
  // just below, so that the search fails here and not on the way.
  fs::permissions(secret, fs::perms::none);
  fs::permissions(c_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
  drives_.Map('D', secret.string());
  DosFiles files = Files();
  // Lives until the end of the test, so root is back before TearDown has to restore the
  // permissions.
  Unprivileged user;
  if (!user.Active()) GTEST_SKIP() << "cannot drop root privileges";
  // The same folder is reached once as a subfolder and once as the root of a drive. As a root it
  // must also give GeneralFailure, not DriveNotReady, because the folder does exist.
  for (const std::string pattern : {"C:\\SECRET\\*.*", "D:*.*"}) {
    DirEntry entry;
    EXPECT_EQ(static_cast<int>(files.FindFirst(pattern, 32, entry)), static_cast<int>(SearchResult::GeneralFailure))
        << pattern;
  }
}

TEST_F(DosFilesTest, FindNextEndsWithNoMoreFilesAndStaysThere) {
  PutHostFile(c_ / "A.KVN", "a");
  PutHostFile(c_ / "B.KVN", "b");
  DosFiles files = Files();
  DirEntry entry;
  EXPECT_EQ(files.FindNext(entry), SearchResult::NoMoreFiles) << "before any FindFirst";
  ASSERT_EQ(files.FindFirst("C:*.KVN", 32, entry), SearchResult::Found);
  EXPECT_STREQ(entry.name.data(), "A.KVN");
  ASSERT_EQ(files.FindNext(entry), SearchResult::Found);
  EXPECT_STREQ(entry.name.data(), "B.KVN");
  EXPECT_EQ(files.FindNext(entry), SearchResult::NoMoreFiles);
  // Asking again after the end must neither start over nor run past the list.
  EXPECT_EQ(files.FindNext(entry), SearchResult::NoMoreFiles);
  EXPECT_STREQ(entry.name.data(), "B.KVN") << "the entry is kept after the last";
  // A new search starts over.
  ASSERT_EQ(files.FindFirst("C:B.*", 32, entry), SearchResult::Found);
  EXPECT_STREQ(entry.name.data(), "B.KVN");
}

// A search of names alone gives the names of a full search in its order;
// each entry's details, read later, are those the full search gives, and a
// file gone in between has none.
TEST_F(DosFilesTest, ASearchOfNamesAloneReadsEachEntrysDetailsWhenAskedFor) {
  // 70000 bytes do not fit in 16 bits, so a size cut to that width would show. The name is long
  // too, so its details must be found through the short name A~1.KVN.
  PutHostFile(c_ / "a long name.kvn", std::string(70000, 'x'));
  PutHostFile(c_ / "B.KVN", "bb");
  PutHostFile(c_ / "GONE.KVN", "g");
  PutHostFile(c_ / "LOCKED.KVN", "locked");
  // Read-only for its owner, so the full search has to report attributes 33, while the search of
  // names alone gives just 32.
  fs::permissions(c_ / "LOCKED.KVN", fs::perms::owner_read);
  fs::create_directories(c_ / "SUB.KVN");
  DosFiles files = Files();
  std::vector<DirEntry> full;
  DirEntry entry;
  for (SearchResult r = files.FindFirst("C:*.KVN", 16 | 32, entry); r == SearchResult::Found; r = files.FindNext(entry))
    full.push_back(entry);
  ASSERT_EQ(full.size(), 5u);

  std::vector<DirEntry> names;
  for (SearchResult r = files.FindFirst("C:*.KVN", 16 | 32, entry, DosFiles::EntryDetails::Later);
       r == SearchResult::Found; r = files.FindNext(entry))
    names.push_back(entry);
  ASSERT_EQ(names.size(), full.size());
  // Removed only after both searches have seen it, so that its position still exists but its
  // details can no longer be read.
  fs::remove(c_ / "GONE.KVN");
  for (size_t i = 0; i < full.size(); ++i) {
    const std::string name = full[i].name.data();
    SCOPED_TRACE(name);
    EXPECT_STREQ(names[i].name.data(), full[i].name.data());
    // Without details an entry tells only folder (16) from file (32); the read-only bit and the
    // size need a look at the file itself.
    EXPECT_EQ(names[i].attributes, full[i].attributes & 16 ? 16 : 32);
    EXPECT_EQ(names[i].size, 0u);
    DirEntry details;
    if (name == "GONE.KVN") {
      EXPECT_FALSE(files.ReadDetails(i, details));
      continue;
    }
    // The number is the entry's position in the order the search gave it, counted from 0, so it
    // must be kept together with the list of names.
    ASSERT_TRUE(files.ReadDetails(i, details));
    EXPECT_STREQ(details.name.data(), full[i].name.data());
    EXPECT_EQ(details.attributes, full[i].attributes);
    EXPECT_EQ(details.size, full[i].size);
    EXPECT_EQ(details.date, full[i].date);
    EXPECT_EQ(details.time, full[i].time);
  }
  EXPECT_FALSE(files.ReadDetails(full.size(), entry)) << "past the last entry";
}

// The names of a folder that has settled are kept from one search to the
// next; any entry made, removed or renamed is seen by the next search, and
// a file changed in place shows its new size, for each entry is looked at anew.
TEST_F(DosFilesTest, AKeptListingGivesWayToEveryChangeOfTheFolder) {
  PutHostFile(c_ / "A.KVN", "a");
  PutHostFile(c_ / "B.KVN", "b");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // settled: its names may be kept
  DosFiles files = Files();
  const auto names = [&] {
    std::string all;
    for (const std::string& n : SearchNames(files, "C:*.KVN", 32)) all += n + " ";
    return all;
  };
  EXPECT_EQ(names(), "A.KVN B.KVN ");
  // The repeated search changes nothing on the host, so it is the one that can be answered from
  // kept names; the result must be the same.
  EXPECT_EQ(names(), "A.KVN B.KVN ");
  PutHostFile(c_ / "C.KVN", "c");
  EXPECT_EQ(names(), "A.KVN B.KVN C.KVN ");
  fs::remove(c_ / "A.KVN");
  EXPECT_EQ(names(), "B.KVN C.KVN ");
  fs::rename(c_ / "B.KVN", c_ / "D.KVN");
  EXPECT_EQ(names(), "C.KVN D.KVN ");
  // Appending changes the file but no entry of the folder, so the folder gives no sign of it. The
  // temporary stream closes at the end of the statement, so the bytes are on the host before the
  // search: 1 old + 4 new = 5.
  std::ofstream(c_ / "D.KVN", std::ios::binary | std::ios::app) << "more";
  DirEntry entry;
  ASSERT_EQ(files.FindFirst("C:D.KVN", 32, entry), SearchResult::Found);
  EXPECT_EQ(entry.size, 5u);
}

TEST_F(DosFilesTest, PatternsMatchTheNameAndExtensionFieldsAsDosDoes) {
  // The two names that begin with a dot must never turn up in a search, and neither must the link
  // and the pipe made below, even though "LINK.KVN" and "PIPE.KVN" are valid DOS names.
  for (const char* name : {"ab.kvn", "Zed.KVN", "MID.kvn", "noext", "x.k", ".hidden", ".hidden.kvn"})
    PutHostFile(c_ / name, "data");
  fs::create_directories(c_ / "sub");
  fs::create_directories(c_ / "dir.kvn");
  fs::create_symlink(c_ / "ab.kvn", c_ / "LINK.KVN");
  ASSERT_EQ(::mkfifo((c_ / "PIPE.KVN").c_str(), 0644), 0);
  DosFiles files = Files();

  using Names = std::vector<std::string>;
  const struct {
    std::string pattern;
    // 16 adds folders to the result. Plain files are found in any case, even with 0, so the value
    // never narrows a search down to folders.
    uint8_t attributes;
    Names names;
  } cases[] = {
      {"C:*.KVN", 32, {"AB.KVN", "MID.KVN", "ZED.KVN"}},
      {"c:\\*.kvn", 0, {"AB.KVN", "MID.KVN", "ZED.KVN"}},
      {"C:*.KVN", 16, {"AB.KVN", "DIR.KVN", "MID.KVN", "ZED.KVN"}},
      {"C:*.*", 32, {"AB.KVN", "MID.KVN", "NOEXT", "X.K", "ZED.KVN"}},
      {"C:*.*", 16 | 32, {"AB.KVN", "DIR.KVN", "MID.KVN", "NOEXT", "SUB", "X.K", "ZED.KVN"}},
      {"C:*", 16 | 32, {"NOEXT", "SUB"}},
      {"C:?ID.KVN", 32, {"MID.KVN"}},
      {"C:??.KVN", 32, {"AB.KVN"}},
      {"C:???.KVN", 32, {"AB.KVN", "MID.KVN", "ZED.KVN"}},
      {"C:????????.???", 32, {"AB.KVN", "MID.KVN", "NOEXT", "X.K", "ZED.KVN"}},
      {"C:A?.*", 32, {"AB.KVN"}},
      {"C:A*.K*", 32, {"AB.KVN"}},
      {"C:M*X.KVN", 32, {"MID.KVN"}},
      {"C:*.K", 32, {"X.K"}},
      {"C:*.K?", 32, {"X.K"}},
      {"C:AB", 32, {}},
      {"C:NOEXT.*", 32, {"NOEXT"}},
      {"C:AB.KVN", 32, {"AB.KVN"}},
      {"C:LINK.KVN", 32, {}},
      {"C:PIPE.KVN", 32, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SearchNames(files, c.pattern, c.attributes), c.names) << c.pattern << " attributes " << int(c.attributes);
}

TEST_F(DosFilesTest, NamesDifferingOnlyInCaseAreTwoFilesTheFirstUnderItsOwnName) {
  PutHostFile(c_ / "ab.kvn", "lower");
  PutHostFile(c_ / "AB.KVN", "upper");
  PutHostFile(c_ / "cd.kvn", "lower");
  PutHostFile(c_ / "Cd.kvn", "mixed");
  DosFiles files = Files();
  // A later name that would be equal in capitals gets "~1", and each file stays reachable.
  // "Cd.kvn" comes before "cd.kvn" because "C" has the lower byte value, so it takes the plain
  // name although it is not all capitals.
  EXPECT_EQ(SearchNames(files, "C:*.*", 32), (std::vector<std::string>{"AB.KVN", "AB~1.KVN", "CD.KVN", "CD~1.KVN"}));
  // The first host name in byte order keeps the name: the upper-case one, when there is one.
  EXPECT_EQ(files.OpenRead("C:ab.kvn").ReadBytes(5), "upper");
  EXPECT_EQ(files.OpenRead("C:CD.KVN").ReadBytes(5), "mixed");
  EXPECT_EQ(files.OpenRead("C:AB~1.KVN").ReadBytes(5), "lower");
  EXPECT_EQ(files.OpenRead("C:cd~1.kvn").ReadBytes(5), "lower");
}

TEST_F(DosFilesTest, LongHostNamesAreListedOpenedAndWrittenBackUnderShortNames) {
  // A short name is made of the capitals without blanks, cut to six characters, then "~1" and
  // three characters of extension: "My House.kvn" becomes MYHOUS~1.KVN. "a.kvnx" gets the same
  // treatment for its long extension alone and becomes A~1.KVN.
  PutHostFile(c_ / "My House.kvn", "house");
  PutHostFile(c_ / "bridge-final.kvn", "bridge");
  PutHostFile(c_ / "long_name.kvn", "long");
  PutHostFile(c_ / "a.kvnx", "backup");
  PutHostFile(c_ / ".hidden.kvn", "hidden");
  fs::create_directories(c_ / "My Plans");
  PutHostFile(c_ / "My Plans" / "deep drawing.kvn", "deep");
  fs::create_symlink(c_ / "My House.kvn", c_ / "linked house.kvn");
  DosFiles files = Files();

  EXPECT_EQ(SearchNames(files, "C:*.KVN", 32),
            (std::vector<std::string>{"A~1.KVN", "BRIDGE~1.KVN", "LONG_N~1.KVN", "MYHOUS~1.KVN"}));
  EXPECT_EQ(SearchNames(files, "C:MY*.*", 16 | 32), (std::vector<std::string>{"MYHOUS~1.KVN", "MYPLAN~1"}));
  EXPECT_EQ(SearchNames(files, "C:\\MYPLAN~1\\*.KVN", 32), (std::vector<std::string>{"DEEPDR~1.KVN"}));
  EXPECT_EQ(files.OpenRead("C:myhous~1.kvn").ReadBytes(5), "house");
  // Short names work for the folders on the way as well as for the last name.
  EXPECT_EQ(files.OpenRead("C:\\MYPLAN~1\\DEEPDR~1.KVN").ReadBytes(4), "deep");
  // A long name is no DOS name: typed, it is refused before any disk is asked.
  EXPECT_EQ(KindText(KindThrown([&] { files.OpenRead("C:\\LONG_NAME.KVN"); })), KindText(ErrorKind::BadFileName));

  // A save writes the long-named host file; no file of the short name appears.
  for (const bool replace : {false, true}) {
    // Both ways of writing are tried. The replacing one is the harder case, since its temporary
    // file must end up under the long host name and not under the short one typed.
    DosFile f = replace ? files.OpenReplace("C:MYHOUS~1.KVN") : files.OpenWrite("C:BRIDGE~1.KVN");
    f.WriteBytes(replace ? "new house" : "new bridge");
    f.Close();
  }
  // A new file is made under the name typed.
  DosFile fresh = files.OpenReplace("C:\\MYPLAN~1\\FRESH.KVN");
  fresh.WriteBytes("fresh");
  fresh.Close();
  EXPECT_EQ(ReadFile(c_ / "My House.kvn"), "new house");
  EXPECT_EQ(ReadFile(c_ / "bridge-final.kvn"), "new bridge");
  EXPECT_EQ(HostListing(c_), (std::vector<std::string>{".hidden.kvn", "My House.kvn", "My Plans", "a.kvnx",
                                                       "bridge-final.kvn", "linked house.kvn", "long_name.kvn"}));
  EXPECT_EQ(HostListing(c_ / "My Plans"), (std::vector<std::string>{"FRESH.KVN", "deep drawing.kvn"}));
  // The same file keeps its short name after the save.
  EXPECT_EQ(SearchNames(files, "C:MY*.KVN", 32), (std::vector<std::string>{"MYHOUS~1.KVN"}));

  // The host asks for the DOS name of a host file it was given.
  const struct {
    std::string host;
    std::optional<std::string> dos;
  } names[] = {{"My House.kvn", "MYHOUS~1.KVN"}, {"bridge-final.kvn", "BRIDGE~1.KVN"}, {"My Plans", std::nullopt},
               {".hidden.kvn", std::nullopt},    {"linked house.kvn", std::nullopt},   {"gone.kvn", std::nullopt}};
  for (const auto& n : names) EXPECT_EQ(files.DosNameOf('C', n.host), n.dos) << n.host;
  EXPECT_EQ(files.DosNameOf('E', "My House.kvn"), std::nullopt) << "a drive whose folder is missing";
  EXPECT_EQ(files.DosNameOf('Q', "My House.kvn"), std::nullopt) << "an unmapped drive";
}

TEST_F(DosFilesTest, AnEntryHoldsTheNameFieldAttributesAndSize) {
  PutHostFile(c_ / "ab.kvn", "abcdef");
  PutHostFile(c_ / "RO.TXT", "ro");
  fs::permissions(c_ / "RO.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(c_ / "plans");
  PutHostFile(c_ / "FULL8CHR.EXT", "");
  DosFiles files = Files();

  DirEntry entry;
  ASSERT_EQ(files.FindFirst("C:*.KVN", 32, entry), SearchResult::Found);
  // The field has 13 bytes: eight for the name, one for the dot, three for the extension and a
  // closing 0. Comparing the whole array also checks that the unused bytes are 0, so nothing of an
  // earlier entry shines through.
  const std::array<char, 13> abName = {'A', 'B', '.', 'K', 'V', 'N', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(entry.name, abName);
  EXPECT_EQ(entry.attributes, 32);
  EXPECT_EQ(entry.size, 6u);

  ASSERT_EQ(files.FindFirst("C:RO.TXT", 32, entry), SearchResult::Found);
  // 33 is 32 for a file plus 1 for read-only, which comes from the missing write permission on the
  // host.
  EXPECT_EQ(entry.attributes, 33);
  EXPECT_EQ(entry.size, 2u);

  ASSERT_EQ(files.FindFirst("C:PLANS", 16, entry), SearchResult::Found);
  EXPECT_STREQ(entry.name.data(), "PLANS");
  EXPECT_EQ(entry.attributes, 16);

  ASSERT_EQ(files.FindFirst("C:FULL8CHR.*", 32, entry), SearchResult::Found);
  // The longest possible name takes 12 bytes and must still leave the last one as its closing 0.
  const std::array<char, 13> fullName = {'F', 'U', 'L', 'L', '8', 'C', 'H', 'R', '.', 'E', 'X', 'T', 0};
  EXPECT_EQ(entry.name, fullName);
  EXPECT_EQ(entry.size, 0u);
}

TEST_F(DosFilesTest, DatesAndTimesArePackedInLocalTimeWithinTheDosYears) {
  PutHostFile(c_ / "T.KVN", "t");
  DosFiles files = Files();
  // The date packs year - 1980, month and day, the time hours, minutes and half the seconds:
  // 1988-07-04 13:05:07 gives year 8 and seconds 7 / 2 = 3. Seven bits of year end at 127, which
  // is 2107. Earlier or later moments become the first or last that can be stored, date and time
  // together, so 1975 loses its 12:30 and 2110 gets 23:59 with 29 for the seconds.
  const struct {
    int year, month, day, hour, minute, second;
    uint16_t date, time;
  } cases[] = {
      {1988, 7, 4, 13, 5, 7, (8 << 9) | (7 << 5) | 4, (13 << 11) | (5 << 5) | 3},
      {2003, 12, 31, 23, 59, 59, (23 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {1980, 1, 1, 0, 0, 0, (0 << 9) | (1 << 5) | 1, 0},
      {1975, 6, 15, 12, 30, 0, (0 << 9) | (1 << 5) | 1, 0},
      {2107, 12, 31, 10, 0, 2, (127 << 9) | (12 << 5) | 31, (10 << 11) | 1},
      {2110, 3, 1, 8, 0, 0, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
  };
  for (const auto& c : cases) {
    tm local{};
    // tm counts years from 1900 and months from 0.
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    // -1 lets mktime work out whether summer time applied on that day; a fixed value could shift
    // the July case by an hour in some zones.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c_ / "T.KVN").c_str(), times, 0), 0);
    DirEntry entry;
    // Each case needs a new search, because the entry holds the time as it was when the file was
    // looked at.
    ASSERT_EQ(files.FindFirst("C:T.KVN", 32, entry), SearchResult::Found);
    EXPECT_EQ(entry.date, c.date) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(entry.time, c.time) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

}  // namespace
}  // namespace korvane::platform
