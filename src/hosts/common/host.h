#pragma once
// Starting the PC on a host: the host options set up the platform (which
// frontend, which folders the drive letters stand for); the one argument the
// program itself takes is a drawing file to open, handed on as a DOS path. Every host reads
// the same options and starts the PC the same way; only its backend differs.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc/pc.h"

namespace korvane::platform {

struct HostOptions {
  bool headless = false;
  std::string keysFile;
  std::string keysText;
  bool keysGiven = false;
  std::string outFolder = ".";
  std::string traceFile;
  std::vector<std::pair<char, std::string>> drives;
  std::string currentFolder;  // empty: the program's data folder (data_folder.h)
  int scale = 0;
  bool fullscreen = false;
  bool sound = true;
  bool speak = false;    // what changes on the screen said through speech-dispatcher
  std::string speakLog;  // and written to this file, one line each
  bool help = false;
  bool version = false;
  std::string drawingFile;  // the host path of the drawing to open at once, if one was named
};

class OptionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

HostOptions ParseHostOptions(const std::vector<std::string>& arguments);
std::string Usage();

// A host's backend in two steps: choosing it checks the options and may throw
// OptionsError (a wrong command line); opening it, once the fonts are
// loaded, starts the frontend.
using OpenBackend = std::function<std::unique_ptr<Backend>()>;
using ChooseBackend = std::function<OpenBackend(const HostOptions&)>;

// Where a host's fonts come from: every host of the program has them built in
// (hosts/fonts). A failure throws, with a message for the user.
using LoadFonts = std::function<FontSet()>;

// Parses the options, chooses the backend, loads the fonts, maps the drives,
// opens the frontend and runs `program` on the PC. Returns the process exit code.
int RunOnHost(int argc, char** argv, const std::function<void(Pc&)>& program, const ChooseBackend& choose,
              const LoadFonts& fonts);

}  // namespace korvane::platform
