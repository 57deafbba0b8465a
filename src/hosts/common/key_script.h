#pragma once
// Key scripts, for headless runs and for the browser page's korvane.keys().
// A printable character stands for itself (UTF-8, typed as its code-page-437
// code); newlines are ignored; named keys stand in braces ({Enter}, {F1},
// {Ctrl+Break}...); {{ and }} are literal braces; {# text} is a comment;
// {dump NAME} writes NAME.png and NAME.txt headless, and keeps a picture of
// the screen under NAME in the page.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace korvane::platform {

struct ScriptStep {
  enum class Kind { Press, Dump } kind = Kind::Press;
  Key key;
  std::string dumpName;
};

class KeyScriptError : public std::runtime_error {
 public:
  KeyScriptError(int line, int column, const std::string& what);
  int line, column;
};

// Refuses a malformed script as a whole, naming the line and column of the fault.
std::vector<ScriptStep> ParseKeyScript(std::string_view utf8);

}  // namespace korvane::platform
