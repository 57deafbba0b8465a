#pragma once
// The directory search beneath the file selection screen: one matching entry
// per call, already in the form the listing shows. Every disk or path failure
// comes back as a status; nothing here prompts or reaches the error handler.
#include <array>
#include <cstdint>
#include <string_view>

#include "pc/dos_files.h"

namespace korvane {

// Status codes of FindFile.
namespace find_status {
inline constexpr int found = 0;
inline constexpr int driveNotReady = 2;    // critical error: the drive has no disk
inline constexpr int generalFailure = 12;  // critical error: the disk could not be read
inline constexpr int fileNotFound = 258;   // 256 + the system's error code, as for the next two
inline constexpr int pathNotFound = 259;
inline constexpr int noMoreFiles = 274;
inline constexpr int badMode = 511;  // a mode other than first or next
}  // namespace find_status

namespace find_mode {
inline constexpr int first = 1;  // start a search
inline constexpr int next = 2;   // continue it
}  // namespace find_mode

// Read and written in place by FindFile. Only a found entry (status 0)
// changes it; every other status leaves all of it as it was.
struct FoundFile {
  int attribute = 32;  // in: the search mask (32, ordinary files); out: the entry's attribute byte
  // Digits are written at positions 1-2, 4-5 and 7-8; the separators stay as
  // the caller wrote them.
  std::array<char, 8> timeText{'0', '0', ':', '0', '0', ':', '0', '0'};  // hours, minutes, seconds
  std::array<char, 8> dateText{'0', '0', '/', '0', '0', '/', '0', '0'};  // month, day, year
  uint32_t size = 0;
  // The entry's 13-byte name field as the search leaves it: "NAME.EXT", a
  // character 0, then whatever bytes are left over.
  std::array<char, 13> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

  std::string_view Time() const { return {timeText.data(), timeText.size()}; }
  std::string_view Date() const { return {dateText.data(), dateText.size()}; }
  // The name field up to its character 0.
  std::string_view Name() const;
};

// Mode 1 starts a search for `pattern` ("B:*.KVN") with the entry's
// attribute as mask; mode 2 continues the search the last mode 1 started
// (`pattern` is not used then). Returns the status. A search started and
// continued with its details Later finds the names alone: the size, time and
// date stay as they were, for FindFileDetails to read for the entries a
// listing shows.
using EntryDetails = platform::DosFiles::EntryDetails;
int FindFile(platform::DosFiles& files, std::string_view pattern, int mode, FoundFile& entry,
             EntryDetails details = EntryDetails::Read);

// The size, time, date and attribute of the `index`-th entry (1 the first)
// of the search last started with its details Later, read now into `entry`.
// Returns found, or fileNotFound when the file has gone since (the entry as it was).
int FindFileDetails(platform::DosFiles& files, int index, FoundFile& entry);

}  // namespace korvane
