#pragma once
// What a key press in the window or the browser page makes, decided apart
// from SDL and the page so that the rules can be tested and both hosts share
// them: a PC key as the PC's keyboard buffer would hold it, one of the host's
// own commands, or nothing (the key types text, which comes separately, or
// makes no PC key at all).
#include <cstdint>

#include "pc/key.h"

namespace korvane::platform {

// The keys the hosts tell apart. A keypad key is named by what it does
// with NumLock off (the keypad's 7 is Home, its point Del) and has `keypad` set.
enum class HostKey : uint8_t {
  Other,   // any key not below: it types text, or nothing
  Letter,  // a letter key; `letter` says which
  Enter,
  Escape,
  Backspace,
  Tab,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Pause,
  Break,  // a key of its own for Break (a Cancel key)
};

struct HostKeyPress {
  HostKey key = HostKey::Other;
  char letter = 0;      // Letter: 'a'..'z', the layout's letter, or the US one where the layout has none
  bool keypad = false;  // on the numeric keypad
  bool repeat = false;  // made by a held key
  bool ctrl = false, shift = false, leftAlt = false, rightAlt = false, gui = false, numLock = false;
};

struct KeyDecision {
  enum class Action : uint8_t { None, PcKey, ToggleFullScreen, Screenshot };
  Action action = Action::None;
  Key key;                // the PC key, for PcKey
  bool dropText = false;  // the text event this press makes is not for the program
  constexpr bool operator==(const KeyDecision&) const = default;
};

KeyDecision DecideKeyDown(const HostKeyPress& press);

}  // namespace korvane::platform
