/*
 * Turns a command line into one run of the PC program and an exit code. ParseHostOptions fills a
 * HostOptions from the arguments, RefuseLogsOverInputs checks its log files against the files the
 * run reads, and the caller's choose step returns a function that opens the backend later.
 * RunOnHost then settles the current folder, builds the drive table, turns a named drawing into a
 * DOS path, and only then loads fonts and opens the backend. The order matters: a refused command
 * line ends the run before any data folder is prepared or any frontend starts.
 */
#include "hosts/common/host.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "hosts/common/data_folder.h"
#include "hosts/common/first_start_samples.h"
#include "hosts/common/given_drawing.h"
#include "pc/font.h"

namespace korvane::platform {
namespace fs = std::filesystem;

std::string Usage() {
  return "usage: korvane [options] [FILE.KVN]\n"
         "       korvane export|import|info ...   drawings in and out (korvane COMMAND --help)\n"
         "  FILE.KVN              open this drawing at once; its folder is the drawing directory\n"
         "  --headless            run without a window; keys come from a script\n"
         "  --keys FILE           the key script of a headless run\n"
         "  --keys-text TEXT      the key script given on the command line\n"
         "  --out DIR             where a headless run writes its dumps (default .)\n"
         "  --trace FILE          write one line per tone: time, frequency, duration\n"
         "  --drive L=DIR         drive letter L stands for host folder DIR (repeatable)\n"
         "  --cwd DIR             the program's current folder, drive C:\n"
         "                        (default: ~/.local/share/korvane, with the default template)\n"
         "  --scale N             window size 640x480 times N\n"
         "  --fullscreen          start full screen (Alt+Enter toggles)\n"
         "  --nosound             no tones\n"
         "  --speak               say what changes on the screen, as a screen reader\n"
         "                        would, through speech-dispatcher\n"
         "  --speak-log FILE      write what it would say to FILE, one line each\n"
         "  -h, --help, --version\n"
         "  --                    what follows is the drawing file, even when it starts with -\n";
}

// One pass from left to right; a repeated single-value option keeps its last value, while each
// --drive is added to the list. Rules that involve two options wait until the loop has ended,
// because the options may come in either order.
HostOptions ParseHostOptions(const std::vector<std::string>& args) {
  HostOptions o;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.empty()) throw OptionsError("an empty drawing file name");
    // A bare "-" counts as an unknown option. After "--" even a second "--" is taken as the
    // drawing file's name.
    if (optionsEnded || a[0] != '-') {
      if (!o.drawingFile.empty()) throw OptionsError("one drawing file at a time, not also " + a);
      o.drawingFile = a;
      continue;
    }
    // Takes the next argument as it stands, even one that starts with a dash, and moves i onto it
    // so that the loop does not read it again. The reference a still names the option itself,
    // which is what the message needs.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw OptionsError("option " + a + " needs a value");
      return args[++i];
    };
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keys") {
      o.keysFile = value();
      o.keysGiven = true;
    } else if (a == "--keys-text") {
      o.keysText = value();
      o.keysGiven = true;
    } else if (a == "--out") {
      o.outFolder = value();
    } else if (a == "--trace") {
      o.traceFile = value();
    } else if (a == "--drive") {
      const std::string& d = value();
      // The shortest accepted value has three characters, so "D=" without a folder is refused.
      // "d=/tmp" is stored as the letter D and the folder "/tmp".
      if (d.size() < 3 || d[1] != '=' || !std::isalpha(static_cast<unsigned char>(d[0])))
        throw OptionsError("--drive wants L=DIR, not " + d);
      o.drives.emplace_back(char(std::toupper(static_cast<unsigned char>(d[0]))), d.substr(2));
    } else if (a == "--cwd") {
      o.currentFolder = value();
    } else if (a == "--scale") {
      const std::string& s = value();
      try {
        size_t used = 0;
        o.scale = std::stoi(s, &used);
        // std::stoi stops at the first character that is no digit: "2x" gives 2 with used at 1,
        // which differs from the size 2 and is refused. The empty OptionsError only jumps to the
        // catch below, which gives this case, text without a number and an overflow the same
        // message.
        if (used != s.size() || o.scale < 1 || o.scale > 16) throw OptionsError("");
      } catch (...) {
        throw OptionsError("--scale wants a whole number from 1 to 16, not " + s);
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--nosound") {
      o.sound = false;
    } else if (a == "--speak") {
      o.speak = true;
    } else if (a == "--speak-log") {
      o.speakLog = value();
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      throw OptionsError("unknown option " + a);
    }
  }
  // Help and version answer whatever else the line asks for; only an option
  // the program does not know, or one without its value, is refused first.
  if (o.help || o.version) return o;
  // keysGiven is tested rather than the texts, so an empty --keys-text still counts as a script.
  if (o.keysGiven && !o.headless) throw OptionsError("--keys and --keys-text need --headless");
  if (o.headless && !o.keysGiven) throw OptionsError("--headless needs --keys FILE or --keys-text TEXT");
  return o;
}

namespace {

// Compares device and inode numbers, so two spellings of a path, or a link and its target, count
// as the same file. An unset option or a path that stat cannot reach matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The logs (--trace, --speak-log) are written from their first byte, so
// neither may be a file the run reads, through any name: the key script,
// the drawing it opens, or the other log.
void RefuseLogsOverInputs(const HostOptions& options) {
  const std::pair<const std::string*, const char*> logs[] = {{&options.traceFile, "the trace"},
                                                             {&options.speakLog, "the speech log"}};
  const std::pair<const std::string*, const char*> read[] = {
      {&options.keysFile, "the key script"}, {&options.drawingFile, "the drawing"}, {&options.traceFile, "the trace"}};
  // log != file compares addresses, not texts: the trace option stands in both tables and must not
  // be refused for being the same file as itself.
  for (const auto& [log, what] : logs)
    for (const auto& [file, whose] : read)
      if (log != file && SameFile(*log, *file))
        throw OptionsError(std::string(what) + " " + *log + " would replace " + whose + " " + *file);
}

}  // namespace

// Returns 0 after a finished run or a written help or version text, 2 when the command line or the
// named drawing is refused, and 1 when something else fails.
int RunOnHost(int argc, char** argv, const std::function<void(Pc&)>& program, const ChooseBackend& choose,
              const LoadFonts& loadFonts) {
  // Past a file-size limit (ulimit -f, a quota) the host would end the
  // program, unsaved drawing and all; ignored, the write fails instead and
  // the save reports a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
  HostOptions options;
  OpenBackend open;
  try {
    options = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help || options.version) {
      if (options.help)
        std::cout << Usage();
      else
        std::cout << "korvane " << KORVANE_VERSION << "\n";
      // A help that could not be written (> /dev/full) is no success.
      if (!std::cout.flush()) {
        std::cerr << "korvane: standard output: cannot be written\n";
        return 1;
      }
      return 0;
    }
    std::error_code error;
    // The error_code overload answers false where the other would throw a filesystem_error, which
    // the handler below does not catch.
    if (!options.currentFolder.empty() && !fs::is_directory(options.currentFolder, error))
      throw OptionsError("--cwd " + options.currentFolder + " is not a folder");
    // Has to come before a log is opened for writing, since opening it would already empty the
    // file it should be kept from.
    RefuseLogsOverInputs(options);
    open = choose(options);
  } catch (const OptionsError& e) {
    std::cerr << "korvane: " << e.what() << "\n" << Usage();
    return 2;
  }
  // Only a command line found right makes the program's own folder.
  if (options.currentFolder.empty()) {
    const fs::path folder = DataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string problem = PrepareDataFolder(folder, ShippedDataFolder());
    // A problem here is only reported. The run goes on as long as the folder exists, and the check
    // below ends it otherwise.
    if (!problem.empty()) std::cerr << "korvane: " << problem << "\n";
    std::error_code error;
    if (!fs::is_directory(folder, error)) return 1;
    // A first start lists the samples in 3D DRAW.
    const std::string samplesProblem = GiveSamplesAtFirstStart(folder, DefaultSamplesFolder());
    if (!samplesProblem.empty()) std::cerr << "korvane: " << samplesProblem << "\n";
    // From here on currentFolder is filled in either way. The choose step ran earlier and saw it
    // empty when --cwd was not given.
    options.currentFolder = folder.string();
  }

  // Relative folders are resolved against the host's working directory. The --drive letters are
  // mapped after the default table, in the order they were given.
  DriveTable drives = DriveTable::Default(fs::absolute(options.currentFolder).string());
  for (const auto& [letter, folder] : options.drives) drives.Map(letter, fs::absolute(folder).string());
  std::string commandLine;
  try {
    // Needs the finished table, because it looks for a drive that already stands for the drawing's
    // folder, and may add a letter to it. It must therefore run before the table is moved into
    // DosFiles. Without a drawing the command line stays empty.
    if (!options.drawingFile.empty()) commandLine = GivenDrawingPath(options.drawingFile, drives);
  } catch (const GivenDrawingError& e) {
    std::cerr << "korvane: " << e.what() << "\n";
    return 2;
  }

  try {
    // Fonts come before open(), so a font failure is reported before a frontend starts. The locals
    // are destroyed in reverse order: pc goes first, then the backend, the screen and the files it
    // was built on.
    const FontSet fonts = loadFonts();
    DosFiles files(std::move(drives));
    Display screen(fonts);
    const std::unique_ptr<Backend> backend = open();
    Pc pc(*backend, screen, files, commandLine);
    try {
      // A plain return and a thrown ProgramEnd are both a normal end and lead to exit code 0;
      // other standard exceptions pass on to the outer handler.
      program(pc);
    } catch (const ProgramEnd&) {
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvane: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace korvane::platform
