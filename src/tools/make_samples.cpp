// Writes the sample drawings into the host folder given as the argument,
// for example build/samples, each through the drawing file's own codec.
#include <iostream>
#include <string>

#include "native_formats/drawing_file.h"
#include "native_formats/file_bytes.h"
#include "pc/dos_files.h"
#include "tools/sample_drawings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvane-make-samples FOLDER\n";
    return 2;
  }
  korvane::platform::DriveTable drives;
  drives.Map('C', argv[1]);
  korvane::platform::DosFiles files(std::move(drives));
  try {
    for (const korvane::samples::SampleDrawing& sample : korvane::samples::SampleDrawings())
      korvane::ReplaceFileBytes(files, "C:\\" + sample.fileName, korvane::EncodeDrawing(sample.record));
  } catch (const korvane::platform::ProgramError& error) {
    std::cerr << "korvane-make-samples: " << error.what() << " (error " << error.Code() << ")\n";
    return 1;
  } catch (const std::logic_error& error) {
    std::cerr << "korvane-make-samples: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
