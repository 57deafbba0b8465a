// Writes the default template file to the host path given as the argument,
// for example build/share/korvane/KORVANE.TMP. The folder becomes drive C:, so the file
// name must be a DOS 8.3 name; a new file gets its upper-case form.
#include <iostream>
#include <string>

#include "native_formats/template_file.h"
#include "pc/dos_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvane-make-template FOLDER/KORVANE.TMP\n";
    return 2;
  }
  const std::string target = argv[1];
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (!korvane::platform::IsValidDosName(name)) {
    std::cerr << "korvane-make-template: " << name << " is not a DOS 8.3 file name\n";
    return 2;
  }
  korvane::platform::DriveTable drives;
  drives.Map('C', folder);
  korvane::platform::DosFiles files(std::move(drives));
  try {
    korvane::WriteTemplate(files, "C:\\" + name, korvane::DefaultTemplate());
  } catch (const korvane::platform::ProgramError& error) {
    std::cerr << "korvane-make-template: " << error.what() << " (error " << error.Code() << ")\n";
    return 1;
  }
  return 0;
}
