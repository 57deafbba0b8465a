#include "hosts/common/first_start_samples.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "pc/dos_files.h"

namespace korvane::platform {
namespace fs = std::filesystem;

fs::path DefaultSamplesFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return (program.parent_path() / KORVANE_DATA_FROM_PROGRAM / "samples").lexically_normal();
}

namespace {

// Whether the program would find a drawing of this name in B:.
bool DrawingThere(DosFiles& files, const std::string& name) {
  try {
    files.OpenRead("B:" + name).Close();
    return true;
  } catch (const ProgramError& e) {
    // Anything but a missing file may still be the user's: left alone.
    return e.Kind() != ErrorKind::FileNotFound;
  }
}

}  // namespace

std::string GiveSamplesAtFirstStart(const fs::path& folder, const fs::path& samples) {
  std::error_code error;
  if (fs::exists(folder / kSamplesGivenMark, error) || !fs::is_directory(samples, error)) return "";
  std::vector<fs::path> given;
  for (const fs::directory_entry& entry : fs::directory_iterator(samples, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsValidDosName(name) && name.ends_with(".KVN")) given.push_back(entry.path());
  }
  if (error) return samples.string() + ": " + error.message();
  std::sort(given.begin(), given.end());

  const fs::path drawings = folder / "drawings";
  fs::create_directories(drawings, error);
  if (error) return drawings.string() + ": " + error.message();
  DosFiles files(DriveTable::Default(folder.string()));
  for (const fs::path& sample : given) {
    const std::string name = sample.filename().string();
    if (DrawingThere(files, name)) continue;
    // copy_file refuses a file that is there by now; half a copy would load as a damaged drawing.
    fs::copy_file(sample, drawings / name, error);
    if (error) {
      std::error_code ignored;
      if (error != std::errc::file_exists) fs::remove(drawings / name, ignored);
      return "sample " + name + " not copied: " + error.message();
    }
  }
  std::ofstream mark(folder / kSamplesGivenMark);
  mark << "The sample drawings were copied into drawings/ once; delete this file to have them again.\n";
  if (!mark) return (folder / kSamplesGivenMark).string() + ": not written";
  return "";
}

}  // namespace korvane::platform
