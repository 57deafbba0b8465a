/*
 * Turns the host options into a function that opens the headless backend when called. The script
 * is parsed and the folder checked at once, so their faults surface before a backend exists. A
 * trace file that cannot be opened shows only when the returned function runs.
 */
#include "hosts/headless/headless_host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/common/key_script.h"
#include "hosts/common/speech.h"
#include "hosts/headless/headless_backend.h"

namespace korvane::platform {
namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw OptionsError("cannot read the key script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

OpenBackend ChooseHeadless(const HostOptions& options) {
  const std::string source = options.keysFile.empty() ? options.keysText : ReadWholeFile(options.keysFile);
  std::vector<ScriptStep> steps;
  try {
    steps = ParseKeyScript(source);
  } catch (const KeyScriptError& e) {
    const std::string where = options.keysFile.empty() ? "--keys-text" : options.keysFile;
    throw OptionsError("key script " + where + ", " + e.what());
  }
  // With an error_code the check does not throw filesystem_error; a failed lookup counts as no
  // folder.
  std::error_code error;
  if (!std::filesystem::is_directory(options.outFolder, error))
    throw OptionsError("--out " + options.outFolder + " is not a folder");
  std::shared_ptr<Speech> speech = MakeSpeech(options);
  // The call moves the steps out of the closure, so it serves for one backend only.
  return [steps = std::move(steps), out = options.outFolder, trace = options.traceFile, speech]() mutable {
    return std::make_unique<HeadlessBackend>(std::move(steps), out, trace, speech);
  };
}

}  // namespace korvane::platform
