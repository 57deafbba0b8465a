#include "hosts/common/key_mapping.h"

#include <optional>

namespace korvane::platform {
namespace {

// The PC key of a key that does not type text, or nothing.
std::optional<Key> PcKeyOf(const HostKeyPress& p) {
  if (p.key == HostKey::Break || (p.ctrl && p.key == HostKey::Pause)) return Key::CtrlBreak();
  if (p.ctrl && p.key == HostKey::Letter && p.letter >= 'a' && p.letter <= 'z')
    return p.letter == 'c' ? Key::CtrlC() : Key::Char(uint8_t(p.letter & 31));

  struct Move {
    HostKey key;
    uint8_t scan, ctrlScan;  // ctrlScan 0: the PC's buffer has no code for it with Ctrl
  };
  static constexpr Move kMoves[] = {
      {HostKey::Home, scan::Home, 119}, {HostKey::Up, scan::Up, 0},         {HostKey::PgUp, scan::PgUp, 132},
      {HostKey::Left, scan::Left, 115}, {HostKey::Right, scan::Right, 116}, {HostKey::End, scan::End, 117},
      {HostKey::Down, scan::Down, 0},   {HostKey::PgDn, scan::PgDn, 118},   {HostKey::Ins, scan::Ins, 0},
      {HostKey::Del, scan::Del, 0},
  };
  for (const Move& m : kMoves) {
    if (p.key != m.key) continue;
    // A keypad key moves the cursor while NumLock is off, and Shift turns
    // NumLock round for as long as it is held, as on the PC; otherwise the
    // key types its digit, which comes as text.
    if (p.keypad && p.numLock != p.shift) return std::nullopt;
    if (!p.ctrl) return Key::Extended(m.scan);
    if (m.ctrlScan) return Key::Extended(m.ctrlScan);
    return std::nullopt;
  }

  // F1..F10 are 59..68; with Shift 84..93, with Ctrl 94..103, as a PC reports them.
  if (p.key >= HostKey::F1 && p.key <= HostKey::F10) {
    const int n = int(p.key) - int(HostKey::F1);
    return Key::Extended(uint8_t((p.ctrl ? 94 : p.shift ? 84 : scan::F1) + n));
  }

  switch (p.key) {
    case HostKey::Enter: return Key::Char(p.ctrl ? 10 : ascii::Enter);
    case HostKey::Escape: return Key::Char(ascii::Esc);
    case HostKey::Backspace: return Key::Char(p.ctrl ? 127 : ascii::Backspace);
    case HostKey::Tab:
      if (p.ctrl) return std::nullopt;
      return p.shift ? Key::Extended(15) : Key::Char(ascii::Tab);
    default: return std::nullopt;
  }
}

}  // namespace

KeyDecision DecideKeyDown(const HostKeyPress& p) {
  KeyDecision d;
  if ((p.leftAlt || p.rightAlt) && p.key == HostKey::Enter) {
    if (!p.repeat) d.action = KeyDecision::Action::ToggleFullScreen;
    return d;
  }
  // Left Alt and the GUI keys make no PC key. Right Alt alone is AltGr on
  // many layouts, so the characters it types still count.
  if (p.leftAlt || p.gui) {
    d.dropText = true;
    return d;
  }
  if (p.rightAlt) return d;
  // F12 is the window's own: the program never reads it.
  if (p.key == HostKey::F12) {
    if (!p.repeat) d.action = KeyDecision::Action::Screenshot;
    return d;
  }
  if (const std::optional<Key> key = PcKeyOf(p)) {
    d.action = KeyDecision::Action::PcKey;
    d.key = *key;
  }
  // A key taken here must not come again as text (a keypad key whose layout
  // types a character whatever NumLock says), and with Ctrl a PC key is a
  // control code or nothing, never the letter as well.
  d.dropText = d.action == KeyDecision::Action::PcKey || p.ctrl;
  return d;
}

}  // namespace korvane::platform
