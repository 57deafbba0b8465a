#include "browse/find_file.h"

#include <algorithm>

namespace korvane {
namespace {

using platform::SearchResult;

// A platform failure that escapes the search is still only a failed search:
// the listing words it, the error handler never sees it.
int StatusOfError(const platform::ProgramError& error) {
  switch (error.Kind()) {
    case platform::ErrorKind::DriveNotReady: return find_status::driveNotReady;
    case platform::ErrorKind::MediaError: return find_status::generalFailure;
    default: return find_status::pathNotFound;
  }
}

int StatusOf(SearchResult result) {
  switch (result) {
    case SearchResult::Found: return find_status::found;
    case SearchResult::DriveNotReady: return find_status::driveNotReady;
    case SearchResult::GeneralFailure: return find_status::generalFailure;
    case SearchResult::FileNotFound: return find_status::fileNotFound;
    case SearchResult::PathNotFound: return find_status::pathNotFound;
    case SearchResult::NoMoreFiles: return find_status::noMoreFiles;
  }
  // Reached only by a value outside the enumerators above, which then counts as a general failure.
  return find_status::generalFailure;
}

// Two decimal digits in place, tens first.
void PutDigits(std::array<char, 8>& text, size_t at, int value) {
  text[at] = char('0' + value / 10 % 10);
  text[at + 1] = char('0' + value % 10);
}

}  // namespace

std::string_view FoundFile::Name() const {
  // With no zero among the 13 characters, end is name.end() and the whole field is the name.
  const auto end = std::find(name.begin(), name.end(), '\0');
  return {name.data(), size_t(end - name.begin())};
}

namespace {

// The entry's fields from what the search found; its size, time and date
// only when they were read.
void Fill(const platform::DirEntry& found, bool details, FoundFile& entry) {
  entry.name = found.name;
  entry.attribute = found.attributes;
  if (!details) return;
  entry.size = found.size;
  PutDigits(entry.timeText, 0, found.time >> 11);
  PutDigits(entry.timeText, 3, (found.time >> 5) & 63);
  PutDigits(entry.timeText, 6, (found.time & 31) * 2);  // stored in steps of two seconds
  PutDigits(entry.dateText, 0, (found.date >> 5) & 15);
  PutDigits(entry.dateText, 3, found.date & 31);
  PutDigits(entry.dateText, 6, (1980 + (found.date >> 9)) % 100);
}

}  // namespace

int FindFile(platform::DosFiles& files, std::string_view pattern, int mode, FoundFile& entry, EntryDetails details) {
  if (mode != find_mode::first && mode != find_mode::next) return find_status::badMode;
  platform::DirEntry found;
  int status;
  try {
    status = StatusOf(mode == find_mode::first ? files.FindFirst(pattern, uint8_t(entry.attribute), found, details)
                                               : files.FindNext(found));
  } catch (const platform::ProgramError& error) {
    return StatusOfError(error);
  }
  if (status != find_status::found) return status;
  Fill(found, details == EntryDetails::Read, entry);
  return find_status::found;
}

int FindFileDetails(platform::DosFiles& files, int index, FoundFile& entry) {
  platform::DirEntry found;
  if (index < 1 || !files.ReadDetails(size_t(index - 1), found)) return find_status::fileNotFound;
  Fill(found, true, entry);
  return find_status::found;
}

}  // namespace korvane
