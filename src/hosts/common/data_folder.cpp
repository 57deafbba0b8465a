#include "hosts/common/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>

#include "pc/dos_files.h"

namespace korvane::platform {
namespace fs = std::filesystem;

fs::path DataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "korvane";
  std::string homeFolder = home ? home : "";
  if (homeFolder.empty()) {
    const passwd* user = ::getpwuid(::getuid());
    homeFolder = user && user->pw_dir ? user->pw_dir : "/";
  }
  return fs::path(homeFolder) / ".local" / "share" / "korvane";
}

fs::path ShippedDataFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return (program.parent_path() / KORVANE_DATA_FROM_PROGRAM).lexically_normal();
}

namespace {

// Copies `file` from `shipped` into `folder` unless the program, which finds
// names as DOS does, in any case, would find one there already.
std::string CopyWhenMissing(const fs::path& folder, const fs::path& shipped, const ShippedFile& file) {
  DriveTable drives;
  drives.Map('C', folder.string());
  try {
    DosFiles(drives).OpenRead(std::string("C:") + file.name).Close();
    return "";
  } catch (const ProgramError& e) {
    if (e.Kind() != ErrorKind::FileNotFound) return "";  // there, if unreadable: the program says so itself
  }
  std::error_code error;
  fs::copy_file(shipped / file.name, folder / file.name, error);
  if (error) {
    // Half a file would load as a damaged one; none is reported plainly.
    std::error_code ignored;
    if (error != std::errc::file_exists) fs::remove(folder / file.name, ignored);
    return std::string("no ") + file.what + " copied from " + (shipped / file.name).string() + ": " + error.message();
  }
  return "";
}

}  // namespace

std::string PrepareDataFolder(const fs::path& folder, const fs::path& shipped) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return folder.string() + ": " + error.message();
  std::string problems;
  for (const ShippedFile& file : kShippedFiles) {
    const std::string problem = CopyWhenMissing(folder, shipped, file);
    if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
  }
  return problems;
}

}  // namespace korvane::platform
