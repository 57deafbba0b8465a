/*
 * Turns one line of text from the page into a message, and a key event into what the program gets
 * from it. A key event is first described as a host key press plus the character it types; the
 * shared key rules then decide on the press, and the character counts only where they choose no
 * action and do not drop it. No state is kept between calls, so asking whether a key is read and
 * then reading it give the same result.
 */
#include "hosts/browser/page_keys.h"

#include "pc/cp437.h"

namespace korvane::platform {
namespace {

// The keys named by KeyboardEvent.code, the physical key, so that a keypad
// key is the same key whatever NumLock makes it type.
struct NamedKey {
  std::string_view code;
  HostKey key;
  bool keypad;
};
// Keypad keys share the HostKey of their twins and differ only in `keypad`. Letters are matched by
// their "Key" prefix before this table is searched.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", HostKey::Enter, false},
    {"NumpadEnter", HostKey::Enter, true},
    {"Escape", HostKey::Escape, false},
    {"Backspace", HostKey::Backspace, false},
    {"Tab", HostKey::Tab, false},
    {"Home", HostKey::Home, false},
    {"Numpad7", HostKey::Home, true},
    {"ArrowUp", HostKey::Up, false},
    {"Numpad8", HostKey::Up, true},
    {"PageUp", HostKey::PgUp, false},
    {"Numpad9", HostKey::PgUp, true},
    {"ArrowLeft", HostKey::Left, false},
    {"Numpad4", HostKey::Left, true},
    {"ArrowRight", HostKey::Right, false},
    {"Numpad6", HostKey::Right, true},
    {"End", HostKey::End, false},
    {"Numpad1", HostKey::End, true},
    {"ArrowDown", HostKey::Down, false},
    {"Numpad2", HostKey::Down, true},
    {"PageDown", HostKey::PgDn, false},
    {"Numpad3", HostKey::PgDn, true},
    {"Insert", HostKey::Ins, false},
    {"Numpad0", HostKey::Ins, true},
    {"Delete", HostKey::Del, false},
    {"NumpadDecimal", HostKey::Del, true},
    {"F1", HostKey::F1, false},
    {"F2", HostKey::F2, false},
    {"F3", HostKey::F3, false},
    {"F4", HostKey::F4, false},
    {"F5", HostKey::F5, false},
    {"F6", HostKey::F6, false},
    {"F7", HostKey::F7, false},
    {"F8", HostKey::F8, false},
    {"F9", HostKey::F9, false},
    {"F10", HostKey::F10, false},
    {"F11", HostKey::F11, false},
    {"F12", HostKey::F12, false},
    {"Pause", HostKey::Pause, false},
};

// The one character `key` holds, or nothing for a named key ("Enter", "Dead").
std::optional<char32_t> OneCharacter(std::string_view key) {
  // The first character must fill the whole text: "Enter" decodes to "E", 1 byte of 5, and is
  // refused, while "é" takes 2 bytes of 2.
  const Utf8Char c = DecodeUtf8(key);
  if (c.length == 0 || c.length != key.size()) return std::nullopt;
  return c.ch;
}

}  // namespace

std::optional<PageMessage> ReadPageMessage(std::string_view text) {
  if (text.size() < 2 || text[1] != '\t') return std::nullopt;
  PageMessage message;
  const std::string_view rest = text.substr(2);
  if (text[0] == 'e') {
    if (rest.size() != 0) return std::nullopt;
    message.kind = PageMessage::Kind::End;
    return message;
  }
  if (text[0] == 's') {
    message.kind = PageMessage::Kind::Script;
    // Taken as it stands, so a script may itself contain tabs.
    message.script = std::string(rest);
    return message;
  }
  if (text[0] != 'k') return std::nullopt;
  // For "A" TAB "KeyA" TAB "s" the tabs are at 1 and 6, which gives key "A", code "KeyA" and the
  // Shift flag. The flags may be empty, but both tabs must be there.
  const size_t tab1 = rest.find('\t');
  if (tab1 == std::string_view::npos) return std::nullopt;
  const size_t tab2 = rest.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return std::nullopt;
  PageKeyEvent& key = message.key;
  key.key = std::string(rest.substr(0, tab1));
  key.code = std::string(rest.substr(tab1 + 1, tab2 - tab1 - 1));
  for (char flag : rest.substr(tab2 + 1)) {
    switch (flag) {
      case 'r': key.repeat = true; break;
      case 'c': key.ctrl = true; break;
      case 's': key.shift = true; break;
      case 'a': key.alt = true; break;
      case 'g': key.altGraph = true; break;
      case 'm': key.meta = true; break;
      case 'n': key.numLock = true; break;
      // One unknown flag, a further tab included, discards the whole message.
      default: return std::nullopt;
    }
  }
  return message;
}

PagePress DescribePageKey(const PageKeyEvent& event) {
  PagePress out;
  HostKeyPress& p = out.press;
  p.repeat = event.repeat;
  p.ctrl = event.ctrl;
  p.shift = event.shift;
  // The browser does not tell the two Alt keys apart; AltGraph is the right
  // one as the layout uses it, and it types characters.
  p.rightAlt = event.altGraph;
  // AltGraph wins when both flags are set, so such a press never counts as left Alt.
  p.leftAlt = event.alt && !event.altGraph;
  p.gui = event.meta;
  p.numLock = event.numLock;
  // Ctrl+Pause is "Cancel" in `key`; a key of its own for Break, too.
  if (event.key == "Cancel") {
    // With the code "Pause" it stays Pause, and `ctrl` still comes from the event's flag; "Cancel"
    // from any other key is Break.
    p.key = event.code == "Pause" ? HostKey::Pause : HostKey::Break;
  } else if (event.code.size() == 4 && event.code.starts_with("Key") && event.code[3] >= 'A' && event.code[3] <= 'Z') {
    p.key = HostKey::Letter;
    // The layout's letter where the key types one, else the US letter of its place.
    const std::optional<char32_t> typed = OneCharacter(event.key);
    // Capitals are lowered by 32, "A" (65) to "a" (97); a key that types no single character gives
    // 0, which fails the range test below.
    const char32_t lower = typed && *typed >= U'A' && *typed <= U'Z' ? *typed + 32 : typed.value_or(0);
    // On a Cyrillic layout KeyA types "ф", outside a to z, so the letter comes from the code: "A"
    // + 32 is "a".
    p.letter = lower >= U'a' && lower <= U'z' ? char(lower) : char(event.code[3] + 32);
  } else {
    // A code found nowhere in the table leaves `key` and `keypad` at their defaults; the press may
    // still type a character.
    for (const NamedKey& named : kNamedKeys) {
      if (event.code == named.code) {
        p.key = named.key;
        p.keypad = named.keypad;
        break;
      }
    }
  }
  // Set for letters and named keys alike; ReadPageKey decides whether it is used.
  out.text = OneCharacter(event.key);
  return out;
}

PageKeyResult ReadPageKey(const PageKeyEvent& event) {
  const PagePress page = DescribePageKey(event);
  PageKeyResult result{DecideKeyDown(page.press), std::nullopt};
  if (result.decision.action != KeyDecision::Action::None || result.decision.dropText || !page.text) return result;
  // Characters code page 437 lacks, and codes below 32, type nothing; "é" gives 130.
  if (const std::optional<uint8_t> code = UnicodeToCp437(*page.text); code && *code >= 32) result.typed = code;
  return result;
}

bool ProgramReadsKey(const PageKeyEvent& event) {
  const PageKeyResult result = ReadPageKey(event);
  return result.decision.action != KeyDecision::Action::None || result.typed;
}

}  // namespace korvane::platform
