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

fs::path DefaultTemplateFile() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return (program.parent_path() / KORVANE_DATA_FROM_PROGRAM / "KORVANE.TMP").lexically_normal();
}

std::string PrepareDataFolder(const fs::path& folder, const fs::path& defaultTemplate) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return folder.string() + ": " + error.message();
  // The program finds its template as DOS would, in any case of the name.
  DriveTable drives;
  drives.Map('C', folder.string());
  try {
    DosFiles(drives).OpenRead("C:KORVANE.TMP").Close();
    return "";
  } catch (const ProgramError& e) {
    if (e.Kind() != ErrorKind::FileNotFound) return "";  // there, if unreadable: the program says so itself
  }
  fs::copy_file(defaultTemplate, folder / "KORVANE.TMP", error);
  if (error) {
    // Half a template would load as a damaged file; none is reported plainly.
    std::error_code ignored;
    if (error != std::errc::file_exists) fs::remove(folder / "KORVANE.TMP", ignored);
    return "no default template copied from " + defaultTemplate.string() + ": " + error.message();
  }
  return "";
}

}  // namespace korvane::platform
