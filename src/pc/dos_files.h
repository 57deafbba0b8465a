#pragma once
// DOS file services on host folders. The program names files as a DOS
// program does (drive letter and colon, backslashes, 8.3 names in any case);
// a drive table maps each letter onto a host folder, whose long host names
// appear under short ones. Every host failure
// becomes a ProgramError carrying one of the program's error kinds.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/errors.h"

namespace korvane::platform {

class DriveTable {
 public:
  // C: is `currentFolder`; B: (the default drawing directory) is its
  // `drawings` subfolder, created when missing; every other letter is unmapped.
  static DriveTable Default(const std::string& currentFolder);

  void Map(char letter, const std::string& hostFolder);
  // The host folder of a letter, or nothing when the letter is unmapped.
  std::optional<std::string> HostFolder(char letter) const;

 private:
  std::map<char, std::string> folders_;
};

// One entry of a directory search, as DOS's disk transfer area holds it.
struct DirEntry {
  std::array<char, 13> name{};  // "NAME.EXT", a character 0, then leftover bytes (zeros)
  uint8_t attributes = 0;       // 32 ordinary file, 16 directory, +1 read-only
  uint32_t size = 0;
  uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
  uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};

// Outcome of a search call, numbered as the program's directory routine reports it.
enum class SearchResult : int {
  Found = 0,
  DriveNotReady = 2,    // critical error: the drive's folder is not there
  GeneralFailure = 12,  // critical error: the folder could not be read
  FileNotFound = 258,
  PathNotFound = 259,
  NoMoreFiles = 274,
};

class DosFiles;

// An open file. Reads and writes go in file order; any failure throws.
// Reading beyond the end is ReadPastEnd; any transfer on a closed file, or
// against the way it was opened, is BadFileNameOrNumber. After a write
// failure the file takes no more writes and Close reports the failure again.
// Destroying a file that was not closed closes it; a file opened for
// replacing is then abandoned and the old file stays as it was.
class DosFile {
 public:
  DosFile(DosFile&&) noexcept;
  DosFile& operator=(DosFile&&) noexcept;
  ~DosFile();

  std::string ReadBytes(size_t count);
  // Bytes left between the read position and the end of the file.
  uint64_t Remaining() const;

  void WriteBytes(std::string_view bytes);

  // Flushes and closes. A file opened for replacing is put in place of the old one here.
  void Close();

 private:
  friend class DosFiles;
  struct State;
  explicit DosFile(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

class DosFiles {
 public:
  explicit DosFiles(DriveTable drives);
  ~DosFiles();

  // Open for reading; never creates a file.
  DosFile OpenRead(std::string_view dosPath);
  // Open for writing from the first byte; a missing file is created under its
  // upper-case name. A directory, or a name the host holds as something other
  // than a file, is BadFileNameOrNumber; a file without any write permission
  // (DOS's read-only file) is WriteProtected.
  DosFile OpenWrite(std::string_view dosPath);
  // Open for writing beside the existing file; Close puts the new file in
  // place only when it is complete, so that a failure leaves the old one.
  DosFile OpenReplace(std::string_view dosPath);

  // Directory search by pattern ("B:*.KVN", "C:\PLANS\*.*") and attribute
  // mask (files always match, directories when the mask has 16). Entries come
  // in name order; a host file whose name is not a valid 8.3 name is listed,
  // opened and written under its short name (short_names.h), hidden host
  // files (a leading dot) not at all. A pattern whose name part is no valid
  // wildcard name is FileNotFound.
  //
  // With EntryDetails::Later the search reads only the folder's names: each
  // entry found carries its name and 16 or 32 as its attributes, and its
  // size, time, date and read-only bit are read by ReadDetails for the
  // entries a listing shows, so that a folder of thousands costs a look at
  // each name and not at each file. The names of the folder searched last
  // are kept while the folder shows no change, and a search of it again
  // reads them from there.
  enum class EntryDetails : uint8_t { Read, Later };
  SearchResult FindFirst(std::string_view pattern, uint8_t attributes, DirEntry& entry,
                         EntryDetails details = EntryDetails::Read);
  SearchResult FindNext(DirEntry& entry);
  // Entry `index` (0 the first) that the search begun with EntryDetails::Later
  // has found, its details read from the file now. False when the file has
  // gone since the folder was read, or no such entry was found.
  bool ReadDetails(size_t index, DirEntry& entry);

  // The DOS name under which the file `hostName` of the folder of `drive`
  // appears, or nothing when that folder lists no such file.
  std::optional<std::string> DosNameOf(char drive, std::string_view hostName) const;

  // The fault seam of the tests: one step of the file services fails with
  // `kind`, once. A read or a write fails when it would take the bytes of its
  // file past `after`; an open, a close or a replacement's putting in place
  // fails the `after`-th time from now (0: the next one). A failure counts as
  // the host's own: a replacement leaves the old file as it was.
  enum class Step : uint8_t { Open, Read, Write, Close, PutInPlace };
  void InjectFault(Step step, ErrorKind kind, uint64_t after = 0);

  const DriveTable& Drives() const { return drives_; }

 private:
  friend class DosFile;
  struct Fault {
    Step step;
    ErrorKind kind;
    uint64_t after;
  };
  // Shared with the open files, which check it at every step.
  struct FaultSeam {
    std::optional<Fault> fault;
    // Throws the injected failure when `step` is the one planned and its time has come.
    void Check(Step step, uint64_t bytes, std::string_view dosPath);
  };
  DriveTable drives_;
  std::shared_ptr<FaultSeam> fault_;
  struct Search;
  std::unique_ptr<Search> search_;
  // The names of the folder searched last, kept while it stays as it was.
  struct KeptListing;
  std::unique_ptr<KeptListing> kept_;
};

// True for a valid DOS 8.3 name: 1 to 8 characters, optionally a dot and 1
// to 3 more, from the letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool IsValidDosName(std::string_view name);

}  // namespace korvane::platform
