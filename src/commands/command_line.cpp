/*
 * Turns argv into one of three requests and runs it. Each subcommand registers its options against
 * a struct that the parser fills. For export and import a second step then maps the checked words
 * to enums or numbers before the request goes to its Run function, while info fills its request
 * directly. Help text and parse errors leave the parser as exceptions and are turned into exit
 * statuses here, and RunCommand wraps it all to report exhausted memory.
 */
#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <new>
#include <sstream>

#include "commands/export_command.h"
#include "commands/host_files.h"
#include "commands/import_command.h"
#include "commands/info_command.h"
#include "commands/messages.h"
#include "program_state/display_system.h"

namespace korvane {
namespace {

// These must match the subcommand names registered below: a command added there but not here would
// not be recognised by IsCommandWord.
inline constexpr const char* kCommandWords[] = {"export", "import", "info"};

// The keys of this table and the ones after it serve twice, as the words the parser accepts and as
// the lookup afterwards. Because both use one table, at() cannot miss a word that passed the
// check.
const std::map<std::string, int> kModes = {
    {"ega", display_mode::kEga}, {"vga", display_mode::kVga}, {"cga", display_mode::kCga}};
const std::map<std::string, PresetView> kViews = {{"drawing", PresetView::Saved},
                                                  {"top", PresetView::Top},
                                                  {"front", PresetView::Front},
                                                  {"left", PresetView::LeftSide},
                                                  {"right", PresetView::RightSide}};
const std::map<std::string, ExportFormat> kExportFormats = {
    {"png", ExportFormat::Png}, {"svg", ExportFormat::Svg}, {"obj", ExportFormat::Obj}, {"dxf", ExportFormat::Dxf}};

// The words come out in the map's own order, so the modes are listed as cga, ega, vga, not as
// written in the table.
template <typename Value>
std::vector<std::string> Keys(const std::map<std::string, Value>& table) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : table) keys.push_back(key);
  return keys;
}

// The defaults for mode and view must be keys of kModes and kViews, since Export looks both up
// even when neither option was given. An empty format means that --format was absent.
struct ExportArguments {
  ExportRequest request;
  std::string format, mode = "vga", view = "drawing";
  std::optional<int> turn, tip;
  bool noAxes = false;
};

// The options keep references into `a`, so it has to stay alive and in place until parsing is
// over.
void AddExport(CLI::App& app, ExportArguments& a) {
  CLI::App* command = app.add_subcommand(
      "export", "Write drawings as PNG or SVG pictures of the drawing screen, or as OBJ or DXF models.");
  command->footer(
      "Examples:\n"
      "  korvane export HOUSE.KVN -o house.png --mode ega\n"
      "  korvane export HOUSE.KVN -o house.svg --view top --no-axes\n"
      "  korvane export HOUSE.KVN -o house.obj      (and house.mtl beside it)\n"
      "  korvane export *.KVN -d out --format dxf");
  command->add_option("drawings", a.request.drawings, "drawing files (.KVN)")->required();
  command->add_option("-o,--output", a.request.output, "the output file; - for standard output");
  // The folder is checked during the parse, so a missing one is a usage error and no drawing is
  // read.
  command->add_option("-d,--outdir", a.request.outputFolder, "a folder for the outputs, each named for its drawing")
      ->check(CLI::ExistingDirectory);
  command->add_option("--format", a.format, "png, svg, obj or dxf (else from the extension of -o)")
      ->check(CLI::IsMember(Keys(kExportFormats)));
  command->add_option("--mode", a.mode, "display system of png and svg: ega, vga or cga")
      ->check(CLI::IsMember(Keys(kModes)))
      ->capture_default_str();
  command->add_option("--view", a.view, "png and svg: drawing (its own viewpoint), top, front, left or right")
      ->check(CLI::IsMember(Keys(kViews)))
      ->capture_default_str();
  // Both ends of the range are accepted: 0 and 360 pass, 361 is a usage error. The optional stays
  // empty when the option is absent, which keeps "not given" apart from an explicit 0.
  command->add_option("--turn", a.turn, "png and svg: turn the view to DEG degrees")->check(CLI::Range(0, 360));
  command->add_option("--tip", a.tip, "png and svg: tip the view to DEG degrees")->check(CLI::Range(0, 360));
  command->add_flag("--no-axes", a.noAxes, "png and svg: without the axes");
}

int Export(ExportArguments& a) {
  // Without --format the request's format stays unset, and RunExport works it out from the
  // output's extension.
  if (!a.format.empty()) a.request.format = kExportFormats.at(a.format);
  a.request.picture.displayMode = kModes.at(a.mode);
  a.request.picture.view = kViews.at(a.view);
  a.request.picture.turn = a.turn;
  a.request.picture.tip = a.tip;
  a.request.picture.axes = !a.noAxes;
  return RunExport(a.request);
}

// AddImport must have run before Import, which dereferences scaleOption. The option belongs to the
// CLI::App, so the app must still be alive too.
struct ImportArguments {
  ImportRequest request;
  std::string format;
  bool fit = false;
  CLI::Option* scaleOption = nullptr;
  std::string scale;
};

const std::map<std::string, ImportFormat> kImportFormats = {{"obj", ImportFormat::Obj}, {"dxf", ImportFormat::Dxf}};

void AddImport(CLI::App& app, ImportArguments& a) {
  CLI::App* command = app.add_subcommand("import", "Make drawings of the lines of OBJ and DXF models.");
  command->footer(
      "The new drawing takes its settings from KORVANE.TMP in the current folder when\n"
      "there is one (or from --template), else from the defaults of the shipped template.\n"
      "Examples:\n"
      "  korvane import bracket.obj -o BRACKET.KVN\n"
      "  korvane import plan.dxf -o PLAN.KVN --scale 1\n"
      "  korvane import *.obj -d drawings");
  command->add_option("models", a.request.models, "models (.obj or .dxf)")->required();
  command->add_option("-o,--output", a.request.output, "the drawing file to write");
  command->add_option("-d,--outdir", a.request.outputFolder, "a folder for the drawings, each NAME.KVN after its model")
      ->check(CLI::ExistingDirectory);
  command->add_option("--format", a.format, "obj or dxf (else from each model's extension)")
      ->check(CLI::IsMember(Keys(kImportFormats)));
  CLI::Option* fit =
      command->add_flag("--fit", a.fit, "fit the model into the template's window from every viewpoint (the default)");
  // Giving --fit and --scale together is refused by the parser. The option itself is kept so that
  // Import can tell an absent --scale from an empty one.
  a.scaleOption = command->add_option("--scale", a.scale, "multiply the model's coordinates by S instead of fitting it")
                      ->excludes(fit);
  command->add_option("--template", a.request.templateFile, "the template whose settings the drawing takes");
  command->add_flag("--json", a.request.json, "each model's counts and what was not imported, as JSON on stdout");
}

int Import(ImportArguments& a) {
  if (!a.format.empty()) a.request.format = kImportFormats.at(a.format);
  if (a.scaleOption->count() > 0) {
    // Read here, not by the parser, which takes "" for no factor at all and "1e999" for infinity.
    char* end = nullptr;
    const double scale = std::strtod(a.scale.c_str(), &end);
    // strtod leaves `end` at the first character it did not use, so "2x" stops at the x and is
    // refused, while "0.5" reaches the terminator and passes. An empty string also ends on the
    // terminator and needs its own test. "1e999" overflows to infinity and fails isfinite, and 0
    // and negative factors fail the last test.
    if (a.scale.empty() || *end != '\0' || !std::isfinite(scale) || !(scale > 0))
      return UsageError("--scale wants a factor above 0, not \"" + a.scale + "\"");
    a.request.scale = scale;
  }
  return RunImport(a.request);
}

void AddInfo(CLI::App& app, InfoRequest& request) {
  CLI::App* command = app.add_subcommand(
      "info", "Show what a drawing, template or setup file holds and every problem opening it would meet.");
  command->footer(
      "The exit status is 0 when the file opens cleanly, 1 otherwise.\n"
      "Examples:\n"
      "  korvane info HOUSE.KVN\n"
      "  korvane info KORVANE.TMP --json");
  command->add_option("file", request.file, "a drawing (.KVN), template (.TMP) or setup file (.CFG)")->required();
  command->add_flag("--json", request.json, "the report as JSON, every field");
  command->add_flag("--all", request.all, "the text with the header's raw slots too");
}

}  // namespace

// The match is exact and case-sensitive, so "Export" or "--help" is not a command word.
bool IsCommandWord(std::string_view argument) {
  for (const char* word : kCommandWords)
    if (argument == word) return true;
  return false;
}

namespace {

int ParseAndRun(int argc, const char* const* argv) {
  CLI::App app("KORVANE's commands: drawings in and out.", "korvane");
  // Exactly one subcommand is demanded, so a bare "korvane" reaching this point ends as a parse
  // error.
  app.require_subcommand(1);
  ExportArguments exportArguments;
  AddExport(app, exportArguments);
  ImportArguments importArguments;
  AddImport(app, importArguments);
  InfoRequest infoRequest;
  AddInfo(app, infoRequest);
  try {
    // CLI::Success, thrown for a help request, derives from CLI::ParseError. Its handler must stay
    // first, or asking for help would end as a usage error.
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    std::ostringstream text;
    // The help text is collected in a string first and then written like any other output, so that
    // a standard output that cannot be written gives status 1 instead of passing unnoticed.
    app.exit(help, text, std::cerr);
    try {
      WriteHostFile("-", text.str());
    } catch (const FileFailure& failure) {
      Complain(failure);
      return kExitFileFailed;
    }
    return kExitDone;
  } catch (const CLI::ParseError& error) {
    // CLI11's own status for a parse error is 105; a usage error here is 2.
    return UsageError(error.what());
  }
  if (app.got_subcommand("export")) return Export(exportArguments);
  if (app.got_subcommand("import")) return Import(importArguments);
  if (app.got_subcommand("info")) return RunInfo(infoRequest);
  return UsageError("no command");
}

}  // namespace

// Only exhausted memory is caught here; other exceptions that escape ParseAndRun go on to the
// caller.
int RunCommand(int argc, const char* const* argv) {
  try {
    return ParseAndRun(argc, argv);
  } catch (const std::bad_alloc&) {
    // Whatever was being made is dropped with its memory; nothing half made is in place.
    std::cerr << "korvane: out of memory; nothing more written\n";
    return kExitFileFailed;
  }
}

}  // namespace korvane
