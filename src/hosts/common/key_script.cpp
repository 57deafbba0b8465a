/*
 * Translates the text of a key script into a list of steps, key presses and screen dumps, without
 * carrying any of them out. ParseKeyScript walks the text once, keeping a byte index beside a line
 * and column for messages, and looks up names in braces in NamedKeys. The first fault throws a
 * KeyScriptError and the steps gathered so far are dropped, so a caller never gets half a script.
 */
#include "hosts/common/key_script.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "pc/cp437.h"

namespace korvane::platform {
namespace {

// Built once, at the first call. The names must be in lower case, because the parser lowers a name
// before looking it up.
const std::map<std::string, Key>& NamedKeys() {
  static const std::map<std::string, Key> keys = [] {
    std::map<std::string, Key> k = {
        {"enter", Key::Char(ascii::Enter)},
        {"esc", Key::Char(ascii::Esc)},
        {"bksp", Key::Char(ascii::Backspace)},
        {"tab", Key::Char(ascii::Tab)},
        {"up", Key::Extended(scan::Up)},
        {"down", Key::Extended(scan::Down)},
        {"left", Key::Extended(scan::Left)},
        {"right", Key::Extended(scan::Right)},
        {"home", Key::Extended(scan::Home)},
        {"end", Key::Extended(scan::End)},
        {"pgup", Key::Extended(scan::PgUp)},
        {"pgdn", Key::Extended(scan::PgDn)},
        {"ins", Key::Extended(scan::Ins)},
        {"del", Key::Extended(scan::Del)},
        {"ctrl+c", Key::CtrlC()},
        {"ctrl+break", Key::CtrlBreak()},
    };
    // Relies on the function keys having consecutive scan codes: "f10" becomes scan::F1 + 9.
    for (int f = 1; f <= 10; ++f)
      k[std::string(1, 'f').append(std::to_string(f))] = Key::Extended(uint8_t(scan::F1 + f - 1));
    return k;
  }();
  return keys;
}

// The name becomes part of a file name, so "a.b" passes while "a/b" does not, and it cannot lead
// to another folder.
bool IsDumpName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
         std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace

KeyScriptError::KeyScriptError(int l, int c, const std::string& what)
    : std::runtime_error("line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + what),
      line(l),
      column(c) {}

std::vector<ScriptStep> ParseKeyScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  int line = 1, column = 1;
  auto press = [&steps](Key key) { steps.push_back({ScriptStep::Kind::Press, key, {}}); };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++i, ++line, column = 1;
      continue;
    }
    // Skipped without counting a column, so a script with CR LF line ends gives the same steps and
    // positions.
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        press(Key::Char('}'));
        i += 2, column += 2;
        continue;
      }
      throw KeyScriptError(line, column, "a lone '}' (write }} for a brace)");
    }
    if (c == '{') {
      if (i + 1 < text.size() && text[i + 1] == '{') {
        press(Key::Char('{'));
        i += 2, column += 2;
        continue;
      }
      // The newline is looked for only up to the brace: a long script of one
      // line would otherwise be read again to its end at every brace.
      const size_t close = text.find('}', i);
      if (close == std::string_view::npos || text.substr(i, close - i).find('\n') != std::string_view::npos)
        throw KeyScriptError(line, column, "'{' without its '}' on the same line");
      // The group ends at the first closing brace, so a comment cannot contain one. An empty {}
      // falls through to the lookup and is refused as an unknown key.
      const std::string_view inner = text.substr(i + 1, close - i - 1);
      if (!inner.empty() && inner.front() == '#') {
        // comment
      } else if (inner.rfind("dump ", 0) == 0) {
        // Cut from the text before it is lowered, so a dump name keeps its capitals.
        const std::string_view name = inner.substr(5);
        if (!IsDumpName(name))
          throw KeyScriptError(line, column,
                               "dump name '" + std::string(name) + "' (letters, digits, '_', '-' and '.' only)");
        steps.push_back({ScriptStep::Kind::Dump, {}, std::string(name)});
      } else {
        std::string name(inner);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
        const auto found = NamedKeys().find(name);
        if (found == NamedKeys().end()) throw KeyScriptError(line, column, "unknown key {" + std::string(inner) + "}");
        press(found->second);
      }
      // For {F1} at the start, close is 3: the column goes from 1 to 5 and i to 4, just past the
      // brace.
      column += int(close - i + 1);
      i = close + 1;
      continue;
    }
    const Utf8Char decoded = DecodeUtf8(text.substr(i));
    // A length of 0 has to end the parse, since i advances by that length and would stand still.
    if (decoded.length == 0) throw KeyScriptError(line, column, "malformed UTF-8");
    if (decoded.ch < 0x20 || decoded.ch == 0x7F)
      throw KeyScriptError(line, column, "control character (use a named key such as {Tab})");
    const auto code = UnicodeToCp437(decoded.ch);
    if (!code) throw KeyScriptError(line, column, "character not in code page 437");
    press(Key::Char(*code));
    // i counts bytes and column counts characters: an é takes two bytes but one column.
    i += decoded.length;
    ++column;
  }
  return steps;
}

}  // namespace korvane::platform
