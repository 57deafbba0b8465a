/*
 * Checks which PC key, window action or typed text a press on the host's keyboard leads to. Press
 * builds a HostKeyPress from a key and a string of modifier letters, DecideKeyDown turns it into a
 * KeyDecision, and Check compares the whole decision, dropText included, with the one the row
 * wants. The tests are tables of such rows; dropText tells whether the character typed by the same
 * press is to be ignored.
 */
#include "hosts/common/key_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::platform {
namespace {

using Action = KeyDecision::Action;

// Modifiers, written as the letters of a case: c Ctrl, s Shift, a left Alt,
// g AltGr (right Alt), w a GUI key, n NumLock on, r a repeat.
HostKeyPress Press(HostKey key, const std::string& mods = "", bool keypad = false, char letter = 0) {
  HostKeyPress p;
  p.key = key;
  // Keypad 8 and the grey Up arrow share HostKey::Up, and this flag tells them apart: the grey
  // arrow ignores NumLock, the keypad key does not.
  p.keypad = keypad;
  // Needed with HostKey::Letter, where the code made with Ctrl depends on the letter: a gives 1.
  p.letter = letter;
  for (char m : mods) {
    switch (m) {
      case 'c': p.ctrl = true; break;
      case 's': p.shift = true; break;
      // The two Alt keys are kept apart because left Alt with a letter drops its text, while AltGr
      // lets it through.
      case 'a': p.leftAlt = true; break;
      case 'g': p.rightAlt = true; break;
      case 'w': p.gui = true; break;
      case 'n': p.numLock = true; break;
      case 'r': p.repeat = true; break;
      // A mistyped modifier fails the test instead of being passed over, which would leave the row
      // checking a different press.
      default: ADD_FAILURE() << "modifier " << m;
    }
  }
  return p;
}

// A press that makes a PC key drops its text, or Enter could count once as Char(13) and again as a
// character typed.
KeyDecision Pc(Key key) { return {Action::PcKey, key, true}; }
constexpr KeyDecision kText{Action::None, {}, false};    // nothing here; its text counts
constexpr KeyDecision kNothing{Action::None, {}, true};  // nothing, and no text either

struct Case {
  const char* what;
  HostKeyPress press;
  KeyDecision want;
};

void Check(const Case& c) {
  const KeyDecision got = DecideKeyDown(c.press);
  // EXPECT_EQ does not stop the test, so one run reports every wrong row of a table.
  EXPECT_EQ(got, c.want) << c.what << ": got action " << int(got.action) << " key " << int(got.key.code) << ","
                         << int(got.key.scan) << " dropText " << got.dropText;
}

TEST(KeyMapping, ExtendedKeysGiveTheirScanCodes) {
  // The function keys run in steps of one from F1, which is 59 plain, 84 with Shift and 94 with
  // Ctrl. So F6 is 59 + 5 = 64, and Ctrl+Shift+F10 is 94 + 9 = 103, Ctrl counting before Shift. A
  // cursor key with Ctrl either has a code of its own or makes nothing; it does not fall back to
  // its plain code.
  const Case cases[] = {
      {"Up", Press(HostKey::Up), Pc(Key::Extended(72))},
      {"Down", Press(HostKey::Down), Pc(Key::Extended(80))},
      {"Left", Press(HostKey::Left), Pc(Key::Extended(75))},
      {"Right", Press(HostKey::Right), Pc(Key::Extended(77))},
      {"Home", Press(HostKey::Home), Pc(Key::Extended(71))},
      {"End", Press(HostKey::End), Pc(Key::Extended(79))},
      {"PgUp", Press(HostKey::PgUp), Pc(Key::Extended(73))},
      {"PgDn", Press(HostKey::PgDn), Pc(Key::Extended(81))},
      {"Ins", Press(HostKey::Ins), Pc(Key::Extended(82))},
      {"Del", Press(HostKey::Del), Pc(Key::Extended(83))},
      {"Shift+Up (grey keys ignore Shift)", Press(HostKey::Up, "s"), Pc(Key::Extended(72))},
      {"held Down repeats", Press(HostKey::Down, "r"), Pc(Key::Extended(80))},
      {"F1", Press(HostKey::F1), Pc(Key::Extended(59))},
      {"F6", Press(HostKey::F6), Pc(Key::Extended(64))},
      {"F10", Press(HostKey::F10), Pc(Key::Extended(68))},
      {"Shift+F1", Press(HostKey::F1, "s"), Pc(Key::Extended(84))},
      {"Shift+F10", Press(HostKey::F10, "s"), Pc(Key::Extended(93))},
      {"Ctrl+F1", Press(HostKey::F1, "c"), Pc(Key::Extended(94))},
      {"Ctrl+Shift+F10", Press(HostKey::F10, "cs"), Pc(Key::Extended(103))},
      {"F11 is no PC key here", Press(HostKey::F11), kText},
      {"Ctrl+Home", Press(HostKey::Home, "c"), Pc(Key::Extended(119))},
      {"Ctrl+PgUp", Press(HostKey::PgUp, "c"), Pc(Key::Extended(132))},
      {"Ctrl+Left", Press(HostKey::Left, "c"), Pc(Key::Extended(115))},
      {"Ctrl+Right", Press(HostKey::Right, "c"), Pc(Key::Extended(116))},
      {"Ctrl+End", Press(HostKey::End, "c"), Pc(Key::Extended(117))},
      {"Ctrl+PgDn", Press(HostKey::PgDn, "c"), Pc(Key::Extended(118))},
      {"Ctrl+Up has no code", Press(HostKey::Up, "c"), kNothing},
      {"Ctrl+Del has no code", Press(HostKey::Del, "c"), kNothing},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyMapping, CharacterKeysAndControlCodes) {
  // Ctrl with a letter gives the letter's place in the alphabet, with or without Shift: m is the
  // 13th, so Ctrl+Shift+M is the same key as Enter. Ctrl+C is expected as Key::CtrlC() instead.
  const Case cases[] = {
      {"Enter", Press(HostKey::Enter), Pc(Key::Char(13))},
      {"keypad Enter", Press(HostKey::Enter, "n", true), Pc(Key::Char(13))},
      {"Ctrl+Enter", Press(HostKey::Enter, "c"), Pc(Key::Char(10))},
      {"Esc", Press(HostKey::Escape), Pc(Key::Char(27))},
      {"Backspace", Press(HostKey::Backspace), Pc(Key::Char(8))},
      {"Ctrl+Backspace", Press(HostKey::Backspace, "c"), Pc(Key::Char(127))},
      {"Tab", Press(HostKey::Tab), Pc(Key::Char(9))},
      {"Shift+Tab", Press(HostKey::Tab, "s"), Pc(Key::Extended(15))},
      {"Ctrl+Tab has no code", Press(HostKey::Tab, "c"), kNothing},
      {"a letter types text", Press(HostKey::Letter, "", false, 'q'), kText},
      {"Shift+letter types text", Press(HostKey::Letter, "s", false, 'q'), kText},
      {"Ctrl+A", Press(HostKey::Letter, "c", false, 'a'), Pc(Key::Char(1))},
      {"Ctrl+Z", Press(HostKey::Letter, "c", false, 'z'), Pc(Key::Char(26))},
      {"Ctrl+Shift+M", Press(HostKey::Letter, "cs", false, 'm'), Pc(Key::Char(13))},
      {"Ctrl+C", Press(HostKey::Letter, "c", false, 'c'), Pc(Key::CtrlC())},
      {"Ctrl+Pause is Ctrl+Break", Press(HostKey::Pause, "c"), Pc(Key::CtrlBreak())},
      {"a Break key", Press(HostKey::Break), Pc(Key::CtrlBreak())},
      {"Pause alone", Press(HostKey::Pause), kText},
      {"Ctrl with a digit makes nothing and no digit", Press(HostKey::Other, "c"), kNothing},
      {"a key that only types", Press(HostKey::Other), kText},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyMapping, TheKeypadMovesWithNumLockOffAndTypesDigitsWithItOn) {
  // A keypad key moves when NumLock and Shift agree and types when they differ: NumLock on with
  // Shift held moves, either one alone types. Ctrl with keypad 7, NumLock off, gives the same 119
  // as Ctrl+Home.
  const Case cases[] = {
      {"keypad 8, NumLock off", Press(HostKey::Up, "", true), Pc(Key::Extended(72))},
      {"keypad 7, NumLock off", Press(HostKey::Home, "", true), Pc(Key::Extended(71))},
      {"keypad 3, NumLock off", Press(HostKey::PgDn, "", true), Pc(Key::Extended(81))},
      {"keypad 0, NumLock off", Press(HostKey::Ins, "", true), Pc(Key::Extended(82))},
      {"keypad point, NumLock off", Press(HostKey::Del, "", true), Pc(Key::Extended(83))},
      {"Ctrl+keypad 7, NumLock off", Press(HostKey::Home, "c", true), Pc(Key::Extended(119))},
      {"keypad 8, NumLock on", Press(HostKey::Up, "n", true), kText},
      {"keypad point, NumLock on", Press(HostKey::Del, "n", true), kText},
      // Shift turns NumLock round while it is held, as on the PC.
      {"Shift+keypad 8, NumLock on", Press(HostKey::Up, "ns", true), Pc(Key::Extended(72))},
      {"Shift+keypad 8, NumLock off", Press(HostKey::Up, "s", true), kText},
      {"the grey arrows ignore NumLock", Press(HostKey::Up, "n"), Pc(Key::Extended(72))},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyMapping, TheWindowsOwnKeysAndTheAltKeys) {
  // The window's actions are written out because Pc makes only PcKey decisions, and they leave
  // dropText false. Their repeats do nothing, unlike those of the cursor keys, or holding
  // Alt+Enter would switch the screen to and fro. Left Alt or a GUI key takes away a key's plain
  // meaning: Alt+F1 makes nothing rather than 59.
  const Case cases[] = {
      {"Alt+Enter", Press(HostKey::Enter, "a"), {Action::ToggleFullScreen, {}, false}},
      {"AltGr+Enter", Press(HostKey::Enter, "g"), {Action::ToggleFullScreen, {}, false}},
      {"Alt+keypad Enter", Press(HostKey::Enter, "a", true), {Action::ToggleFullScreen, {}, false}},
      {"Alt+Enter held toggles once", Press(HostKey::Enter, "ar"), {Action::None, {}, false}},
      {"F12", Press(HostKey::F12), {Action::Screenshot, {}, false}},
      {"Shift+F12", Press(HostKey::F12, "s"), {Action::Screenshot, {}, false}},
      {"F12 held takes one picture", Press(HostKey::F12, "r"), {Action::None, {}, false}},
      {"Alt+letter", Press(HostKey::Letter, "a", false, 'x'), kNothing},
      {"Alt+F1", Press(HostKey::F1, "a"), kNothing},
      {"GUI+Up", Press(HostKey::Up, "w"), kNothing},
      {"AltGr+letter types its character", Press(HostKey::Letter, "g", false, 'q'), kText},
      {"AltGr+Up", Press(HostKey::Up, "g"), kText},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
}  // namespace korvane::platform
