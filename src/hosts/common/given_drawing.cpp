/*
 * Turns a host path into a drive letter and a DOS file name. GivenDrawingPath resolves the path
 * and checks folder, file kind and new name first, so a path refused there leaves the drive table
 * as it was. Only then does DriveFor find or map a letter for the folder, and DosFiles gives the
 * name to use.
 */
#include "hosts/common/given_drawing.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace korvane::platform {
namespace fs = std::filesystem;
namespace {

// The letter that stands for `folder`: one mapped onto it already, or the
// first free one from D: on (A: to C: being the PC's own), now mapped.
char DriveFor(const fs::path& folder, DriveTable& drives) {
  // equivalent also matches the same folder under another spelling or through a link; a folder
  // that cannot be compared sets error and counts as no match.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> mapped = drives.HostFolder(letter);
    std::error_code error;
    if (mapped && fs::equivalent(*mapped, folder, error)) return letter;
  }
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (!drives.HostFolder(letter)) {
      drives.Map(letter, folder.string());
      return letter;
    }
  }
  throw GivenDrawingError(folder.string() + ": no drive letter is left for its folder");
}

// Changes only a to z, whatever the locale; other bytes stay.
std::string Upper(std::string name) {
  for (char& c : name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

}  // namespace

std::string GivenDrawingPath(const std::string& hostPath, DriveTable& drives) {
  std::error_code error;
  // Links are followed here, once: the user named this file.
  const fs::path file = fs::weakly_canonical(fs::absolute(hostPath), error);
  if (error) throw GivenDrawingError(hostPath + ": " + error.message());
  const fs::path folder = file.parent_path();
  const std::string name = file.filename().string();
  if (!fs::is_directory(folder, error)) throw GivenDrawingError(hostPath + ": no such folder");
  const fs::file_status status = fs::status(file, error);
  if (fs::is_directory(status)) throw GivenDrawingError(hostPath + ": a folder, not a drawing file");
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) throw GivenDrawingError(hostPath + ": not a file");
  if (!exists && !IsValidDosName(name))
    throw GivenDrawingError(hostPath + ": no such file; a new drawing needs a DOS name such as HOUSE.KVN");

  const char letter = DriveFor(folder, drives);
  const std::string drive = std::string(1, letter) + ":";
  if (!exists) return drive + Upper(name);
  // DosFiles is built after DriveFor has run, so that its table holds a letter mapped just now.
  const std::optional<std::string> dosName = DosFiles(drives).DosNameOf(letter, name);
  if (!dosName) throw GivenDrawingError(hostPath + ": a hidden file, which the program does not list");
  return drive + *dosName;
}

}  // namespace korvane::platform
