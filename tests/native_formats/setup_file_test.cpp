/*
 * Checks the setup file, a 16-bit mode and a 16-bit length followed by the directory's characters,
 * in memory and on the harness's C: folder. The expected bytes are put together here by Int16 and
 * Record and not by the program's writer, so reader and writer are each held to the same
 * independent layout. Failed writes are provoked twice over: by faults injected into DosFiles, and
 * by a small tmpfs that is really full or really read-only. The tmpfs tests need root and skip
 * themselves when they cannot mount.
 */
#include "native_formats/setup_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <variant>

#include "support/harness.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using testing::Harness;
namespace fs = std::filesystem;

// Gives the two bytes low byte first, negative numbers in two's complement: 20 becomes 14 00 and
// -1 becomes FF FF. Going through an unsigned type keeps the sign out of the shift.
std::string Int16(int value) {
  const auto bits = uint16_t(int16_t(value));
  return {char(bits & 0xFF), char(bits >> 8)};
}

// Puts no limit on the directory, so it can also build records that the decoder must refuse.
// Record(20, "B:") is 14 00 02 00 and the two characters, 6 bytes.
std::string Record(int mode, const std::string& directory) {
  return Int16(mode) + Int16(int(directory.size())) + directory;
}

// The longest directory the decoder accepts; the same text with one more character is a fault.
const std::string kForty = "C:\\KORVANE\\DRAWINGS\\PROJECTS\\2024\\HOUSES";  // 40 characters

// Gives the kind of the ProgramError thrown, or nullopt if the operation returned. A fault that
// comes back inside a Decoded value is not seen here.
std::optional<ErrorKind> Failure(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const platform::ProgramError& error) {
    return error.Kind();
  }
  return std::nullopt;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  SetupRecord record;  // expected, when the file decodes
  // When this is set, the record above is not looked at.
  std::optional<DecodeFault> fault;
};

TEST(DecodeSetup, TakesTheRecordAsStoredAndRefusesBadFiles) {
  // The length is checked against 1 to 40 before the bytes are counted: 32767 with two bytes left
  // is out of range, while 5 with two bytes left is an early end. The mode is not checked at all,
  // so 7 and 40 come back as stored.
  const DecodeCase cases[] = {
      {"EGA and a drive", Record(1, "A:"), {1, "A:"}, {}},
      {"VGA and a path", Record(3, "C:\\DRAWINGS"), {3, "C:\\DRAWINGS"}, {}},
      {"CGA", Record(20, "B:"), {20, "B:"}, {}},
      {"default mode", Record(30, "B:"), {30, "B:"}, {}},
      {"mode 40", Record(40, "B:"), {40, "B:"}, {}},
      {"bytes after the directory are ignored", Record(3, "D:") + "tail\x01\x02", {3, "D:"}, {}},
      {"one character", Record(20, "A"), {20, "A"}, {}},
      {"forty characters", Record(1, kForty), {1, kForty}, {}},
      {"code-page-437 bytes as stored", Record(1, "\x80\xE1:"), {1, "\x80\xE1:"}, {}},
      {"a mode no graphics system has, as stored", Record(7, "D:"), {7, "D:"}, {}},
      {"negative length", Int16(1) + Int16(-1) + "B:", {}, DecodeFault::IndexOutOfRange},
      {"zero length", Int16(1) + Int16(0) + "B:", {}, DecodeFault::IndexOutOfRange},
      {"length 41", Record(1, kForty + "X"), {}, DecodeFault::IndexOutOfRange},
      {"huge length", Int16(1) + Int16(32767) + "B:", {}, DecodeFault::IndexOutOfRange},
      {"length past the end", Int16(1) + Int16(5) + "B:", {}, DecodeFault::EarlyEnd},
      {"cut inside forty characters", Int16(1) + Int16(40) + kForty.substr(0, 39), {}, DecodeFault::EarlyEnd},
      {"nothing after the length", Int16(1) + Int16(2), {}, DecodeFault::EarlyEnd},
      {"no length", Int16(1) + "\x02", {}, DecodeFault::EarlyEnd},
      {"empty file", std::string(), {}, DecodeFault::EarlyEnd},
  };
  for (const DecodeCase& c : cases) {
    const Decoded<SetupRecord> decoded = DecodeSetup(c.bytes);
    if (c.fault) {
      // Must be an ASSERT, since std::get on the wrong alternative would throw and end the test
      // without naming the case.
      ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded)) << c.name;
      EXPECT_EQ(std::get<DecodeError>(decoded).fault, *c.fault) << c.name;
    } else {
      ASSERT_TRUE(std::holds_alternative<SetupRecord>(decoded)) << c.name;
      EXPECT_EQ(std::get<SetupRecord>(decoded), c.record) << c.name;
    }
  }
}

TEST(ReadSetupFile, FindsTheFileWhateverItsCaseOnTheHostAndNeedsIt) {
  Harness pc("");
  // No default stands in for a missing setup file; the caller gets the error.
  EXPECT_EQ(Failure([&] { ReadSetupFile(pc.files()); }), ErrorKind::FileNotFound);
  // Lower case on the host on purpose: the program must find it all the same, even on a file
  // system that tells the cases apart.
  testing::WriteFile(pc.folder() / "korvane.cfg", Record(20, "A:"));
  const Decoded<SetupRecord> decoded = ReadSetupFile(pc.files());
  ASSERT_TRUE(std::holds_alternative<SetupRecord>(decoded));
  EXPECT_EQ(std::get<SetupRecord>(decoded), (SetupRecord{20, "A:"}));
}

struct WriteCase {
  const char* name;
  int mode;
  std::string directory;
  std::optional<std::string> before;  // an existing setup file
};

TEST(WriteSetupFile, WritesTheRecordExactlyAndReadsBack) {
  const WriteCase cases[] = {
      {"default", 30, "B:", {}},
      {"EGA, one character", 1, "A", {}},
      {"VGA over an older file", 3, "C:\\DRAWINGS", Record(20, "B:")},
      {"forty characters: 44 bytes", 1, kForty, {}},
      {"a longer old file leaves no tail", 20, "B:", Record(1, kForty) + "old tail"},
      {"mode 40 as read", 40, "E:", {}},
  };
  for (const WriteCase& c : cases) {
    // A new harness for each case, so no file from an earlier case can pass for this one's result.
    Harness pc("");
    const fs::path file = pc.folder() / "KORVANE.CFG";
    if (c.before) testing::WriteFile(file, *c.before);
    const SetupRecord record{int16_t(c.mode), c.directory};
    WriteSetupFile(pc.files(), record);
    const std::string bytes = testing::ReadFile(file);
    // Four bytes for the mode and the length. A longer old file must not show through behind them.
    EXPECT_EQ(bytes.size(), 4 + c.directory.size()) << c.name;
    EXPECT_EQ(bytes, Record(c.mode, c.directory)) << c.name;
    EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"KORVANE.CFG", "drawings"})) << c.name;
    const Decoded<SetupRecord> back = DecodeSetup(bytes);
    ASSERT_TRUE(std::holds_alternative<SetupRecord>(back)) << c.name;
    EXPECT_EQ(std::get<SetupRecord>(back), record) << c.name;
  }
}

struct FaultCase {
  ErrorKind kind;
  uint64_t afterBytes;
};

TEST(WriteSetupFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  // The record written below has 44 bytes, and the faults strike at different points in it: before
  // the first byte, after the mode, after the length, and one character into the directory.
  const FaultCase faults[] = {
      {ErrorKind::DiskFull, 2},
      {ErrorKind::WriteProtected, 0},
      {ErrorKind::DriveNotReady, 4},
      {ErrorKind::MediaError, 5},
  };
  // The old content has a tail that the writer itself would never produce, so a file rewritten
  // from its decoded record would not pass for the untouched one.
  const std::optional<std::string> olds[] = {Record(20, "C:\\OLD\\PLACE") + "tail", std::nullopt};
  for (const FaultCase& f : faults) {
    for (const auto& old : olds) {
      const std::string label = std::to_string(int(f.kind)) + " after " + std::to_string(f.afterBytes) +
                                (old ? " over an old file" : " without a file");
      Harness pc("");
      const fs::path file = pc.folder() / "KORVANE.CFG";
      if (old) testing::WriteFile(file, *old);
      pc.files().InjectFault(platform::DosFiles::Step::Write, f.kind, f.afterBytes);
      EXPECT_EQ(Failure([&] { WriteSetupFile(pc.files(), {3, kForty}); }), f.kind) << label;
      if (old) {
        EXPECT_EQ(testing::ReadFile(file), *old) << label;
        EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"KORVANE.CFG", "drawings"})) << label;
      } else {
        EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"drawings"})) << label;
      }
    }
  }
}

// A small tmpfs over the harness's C: folder, for real host failures.
class TmpfsDrive {
 public:
  // A failed mount is remembered and not reported as an error, so that the test can skip itself
  // and say why.
  explicit TmpfsDrive(const fs::path& folder) : folder_(folder) {
    mounted_ = ::mount("korvane-test", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
    // errno is read at once, before another call can change it.
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~TmpfsDrive() {
    // Only a mount made here is undone. MNT_DETACH takes it off the folder even if something still
    // has a file open on it. The tests declare the drive after the harness, so it is unmounted
    // before the harness is destroyed.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Changes the existing mount in place, so the files already on it stay. The source and the type
  // are not used in a remount.
  bool MakeReadOnly() { return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string why_;
};

// Fills the file system until it refuses another byte.
void FillUp(const fs::path& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_NE(out, nullptr);
  const std::string block(1024, 'x');
  // The flush is needed because fwrite may only fill a buffer in memory; the disk's refusal shows
  // when the bytes are really written out.
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
  }
  std::fclose(out);
}

TEST(WriteSetupFile, OnAFullHostDiskReportsDiskFullAndKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  Harness pc("");
  TmpfsDrive drive(pc.folder());
  if (!drive.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << drive.Why();
  const fs::path file = pc.folder() / "KORVANE.CFG";
  const std::string old = Record(20, "B:");
  // The old file has to be there before the disk is filled, as there is no room for it afterwards.
  testing::WriteFile(file, old);
  FillUp(pc.folder() / "FILLER");
  EXPECT_EQ(Failure([&] { WriteSetupFile(pc.files(), {1, kForty}); }), ErrorKind::DiskFull);
  EXPECT_EQ(testing::ReadFile(file), old);
  // The mount hides what was in the folder before, so the harness's drawings folder is missing
  // from this list.
  EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"FILLER", "KORVANE.CFG"}));
}

TEST(WriteSetupFile, OnAReadOnlyHostDiskReportsWriteProtectAndKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  Harness pc("");
  TmpfsDrive drive(pc.folder());
  if (!drive.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << drive.Why();
  const fs::path file = pc.folder() / "KORVANE.CFG";
  const std::string old = Record(3, "C:\\OLD");
  testing::WriteFile(file, old);
  // The switch to read-only comes after the old file is written, which would otherwise fail.
  if (!drive.MakeReadOnly()) GTEST_SKIP() << "cannot remount the tmpfs read-only: " << std::strerror(errno);
  EXPECT_EQ(Failure([&] { WriteSetupFile(pc.files(), {1, "A:"}); }), ErrorKind::WriteProtected);
  EXPECT_EQ(testing::ReadFile(file), old);
  EXPECT_EQ(Entries(pc.folder()), (std::set<std::string>{"KORVANE.CFG"}));
}

}  // namespace
}  // namespace korvane
