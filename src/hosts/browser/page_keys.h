#pragma once
// What the page hands the program: a key event as the browser describes it
// (KeyboardEvent's key and code, its modifiers), or a key script given to
// korvane.keys(). Both come as one line of text from the page, read here
// apart from the browser so that the rules can be tested natively.
#include <optional>
#include <string>
#include <string_view>

#include "hosts/common/key_mapping.h"

namespace korvane::platform {

struct PageKeyEvent {
  std::string key;   // KeyboardEvent.key: "a", "A", "ArrowUp", "Home"...
  std::string code;  // KeyboardEvent.code: the physical key, "KeyA", "Numpad7"...
  bool repeat = false, ctrl = false, shift = false, alt = false, altGraph = false, meta = false, numLock = false;
};

// One message of the page: a key, a script, or the end of the run (the page
// has lost its drives to another tab).
struct PageMessage {
  enum class Kind { Key, Script, End } kind = Kind::Key;
  PageKeyEvent key;
  std::string script;
};

// "k" TAB key TAB code TAB flags (the letters r c s a g m n for repeat, Ctrl,
// Shift, Alt, AltGraph, Meta and NumLock), "s" TAB script, or "e" TAB.
// Nothing for any other text.
std::optional<PageMessage> ReadPageMessage(std::string_view text);

// The press the key rules decide on, and the character the key types, if any
// (the browser gives it in `key` when that is one character).
struct PagePress {
  HostKeyPress press;
  std::optional<char32_t> text;
};
PagePress DescribePageKey(const PageKeyEvent& event);

// What a key event makes: the window's decision, and the code-page-437
// character it types for the program, if any.
struct PageKeyResult {
  KeyDecision decision;
  std::optional<uint8_t> typed;
};
PageKeyResult ReadPageKey(const PageKeyEvent& event);

// Whether the program reads the key: it makes a PC key or one of the host's
// own commands, or types a character the PC has. The page leaves every other
// key to the browser.
bool ProgramReadsKey(const PageKeyEvent& event);

}  // namespace korvane::platform
