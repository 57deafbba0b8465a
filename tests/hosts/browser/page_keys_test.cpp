// The page's key events read into the keys the window would make of the same
// presses, and the messages the page sends read back.
#include "hosts/browser/page_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::platform {
namespace {

// A press as the page sends it, through the window's rules: the PC key, or the
// character typed, or nothing.
struct Made {
  KeyDecision::Action action = KeyDecision::Action::None;
  Key key;
  std::optional<char32_t> text;
};
Made Press(const std::string& message) {
  const std::optional<PageMessage> read = ReadPageMessage(message);
  EXPECT_TRUE(read) << message;
  if (!read) return {};
  const PagePress page = DescribePageKey(read->key);
  const KeyDecision d = DecideKeyDown(page.press);
  Made made{d.action, d.key, std::nullopt};
  if (d.action == KeyDecision::Action::None && !d.dropText) made.text = page.text;
  return made;
}

TEST(PageKeys, MakeTheKeysOfTheWindow) {
  using A = KeyDecision::Action;
  struct Case {
    const char* message;
    A action;
    Key key;
    std::optional<char32_t> text;
  };
  const Case cases[] = {
      {"k\tArrowUp\tArrowUp\t", A::PcKey, Key::Extended(scan::Up), {}},
      {"k\tPageDown\tPageDown\t", A::PcKey, Key::Extended(scan::PgDn), {}},
      {"k\tHome\tHome\tc", A::PcKey, Key::Extended(119), {}},
      {"k\tEnter\tEnter\t", A::PcKey, Key::Char(ascii::Enter), {}},
      {"k\tEnter\tNumpadEnter\t", A::PcKey, Key::Char(ascii::Enter), {}},
      {"k\tEscape\tEscape\t", A::PcKey, Key::Char(ascii::Esc), {}},
      {"k\tBackspace\tBackspace\t", A::PcKey, Key::Char(ascii::Backspace), {}},
      {"k\tTab\tTab\ts", A::PcKey, Key::Extended(15), {}},
      {"k\tF1\tF1\t", A::PcKey, Key::Extended(scan::F1), {}},
      {"k\tF10\tF10\ts", A::PcKey, Key::Extended(93), {}},
      {"k\tDelete\tDelete\t", A::PcKey, Key::Extended(scan::Del), {}},
      // The keypad moves with NumLock off and types its digit with it on.
      {"k\tHome\tNumpad7\t", A::PcKey, Key::Extended(scan::Home), {}},
      {"k\t7\tNumpad7\tn", A::None, {}, U'7'},
      // Letters and signs come as the characters they type, Shift included.
      {"k\ta\tKeyA\t", A::None, {}, U'a'},
      {"k\tA\tKeyA\ts", A::None, {}, U'A'},
      {"k\t+\tEqual\ts", A::None, {}, U'+'},
      {"k\té\tDigit2\t", A::None, {}, U'é'},
      // With Ctrl a letter is its control code, C is Ctrl+C; Ctrl+Pause is Break.
      {"k\tz\tKeyZ\tc", A::PcKey, Key::Char(26), {}},
      {"k\tc\tKeyC\tc", A::PcKey, Key::CtrlC(), {}},
      {"k\tCancel\tPause\tc", A::PcKey, Key::CtrlBreak(), {}},
      // A layout whose letter keys type other letters: the letter typed counts for Ctrl.
      {"k\tq\tKeyA\tc", A::PcKey, Key::Char(17), {}},
      // The host's own: F12 a picture, Alt+Enter full screen; left Alt types nothing.
      {"k\tF12\tF12\t", A::Screenshot, {}, {}},
      {"k\tF12\tF12\tr", A::None, {}, {}},
      {"k\tEnter\tEnter\ta", A::ToggleFullScreen, {}, {}},
      {"k\tx\tKeyX\ta", A::None, {}, {}},
      // AltGr types its character.
      {"k\t@\tKeyQ\tga", A::None, {}, U'@'},
      // Keys that make nothing.
      {"k\tShift\tShiftLeft\ts", A::None, {}, {}},
      {"k\tDead\tBracketLeft\t", A::None, {}, {}},
  };
  for (const Case& c : cases) {
    const Made made = Press(c.message);
    EXPECT_EQ(made.action, c.action) << c.message;
    if (c.action == A::PcKey) {
      EXPECT_EQ(made.key, c.key) << c.message;
    }
    EXPECT_EQ(made.text, c.text) << c.message;
  }
}

// Each keypad key with NumLock off is the key printed on it, and no other:
// the pairs written out here, apart from the page's table.
TEST(PageKeys, EachKeypadKeyIsTheKeyPrintedOnIt) {
  struct Pair {
    const char* keypad;
    const char* key;
    Key pc;
  };
  const Pair pairs[] = {
      {"Numpad7", "Home", Key::Extended(scan::Home)},        {"Numpad8", "ArrowUp", Key::Extended(scan::Up)},
      {"Numpad9", "PageUp", Key::Extended(scan::PgUp)},      {"Numpad4", "ArrowLeft", Key::Extended(scan::Left)},
      {"Numpad6", "ArrowRight", Key::Extended(scan::Right)}, {"Numpad1", "End", Key::Extended(scan::End)},
      {"Numpad2", "ArrowDown", Key::Extended(scan::Down)},   {"Numpad3", "PageDown", Key::Extended(scan::PgDn)},
      {"Numpad0", "Insert", Key::Extended(scan::Ins)},       {"NumpadDecimal", "Delete", Key::Extended(scan::Del)},
      {"NumpadEnter", "Enter", Key::Char(ascii::Enter)},
  };
  for (const Pair& p : pairs) {
    const std::string key = p.key;
    const Made keypad = Press("k\t" + key + "\t" + p.keypad + "\t");
    const Made named = Press("k\t" + key + "\t" + key + "\t");
    EXPECT_EQ(keypad.action, KeyDecision::Action::PcKey) << p.keypad;
    EXPECT_EQ(keypad.key, p.pc) << p.keypad;
    EXPECT_EQ(named.key, p.pc) << p.key;
  }
}

// The page keeps from the browser only the keys the program reads.
TEST(PageKeys, OnlyTheKeysTheProgramReadsAreTaken) {
  struct Case {
    const char* message;
    bool read;
  };
  const Case cases[] = {
      {"k\tArrowLeft\tArrowLeft\t", true},
      {"k\ta\tKeyA\t", true},
      {"k\tTab\tTab\t", true},
      {"k\tF5\tF5\t", true},
      {"k\tF12\tF12\t", true},
      {"k\tEnter\tEnter\ta", true},
      {"k\t\u00e9\tDigit2\t", true},
      {"k\t@\tKeyQ\tga", true},
      // Alt with a letter or an arrow, Ctrl+], a key that types nothing the PC has, modifiers alone.
      {"k\tx\tKeyX\ta", false},
      {"k\tArrowLeft\tArrowLeft\ta", false},
      {"k\t]\tBracketRight\tc", false},
      {"k\t\u20ac\tKeyE\tg", false},
      {"k\tShift\tShiftLeft\ts", false},
      {"k\tF12\tF12\tr", false},
  };
  for (const Case& c : cases) {
    const std::optional<PageMessage> read = ReadPageMessage(c.message);
    ASSERT_TRUE(read) << c.message;
    EXPECT_EQ(ProgramReadsKey(read->key), c.read) << c.message;
  }
}

TEST(PageKeys, AMessageIsAKeyOrAScriptOrNothing) {
  const std::optional<PageMessage> script = ReadPageMessage("s\t{Enter}a\tb");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->kind, PageMessage::Kind::Script);
  EXPECT_EQ(script->script, "{Enter}a\tb");
  const std::optional<PageMessage> key = ReadPageMessage("k\tTab\tTab\trcsagmn");
  ASSERT_TRUE(key);
  const PageKeyEvent& e = key->key;
  EXPECT_EQ(e.key, "Tab");
  EXPECT_EQ(e.code, "Tab");
  EXPECT_TRUE(e.repeat && e.ctrl && e.shift && e.alt && e.altGraph && e.meta && e.numLock);
  const std::optional<PageMessage> end = ReadPageMessage("e\t");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, PageMessage::Kind::End);
  for (const char* bad : {"", "k", "x\tA\tKeyA\t", "k\tA\tKeyA", "k\tA", "k\tA\tKeyA\tz", "e\tx"})
    EXPECT_FALSE(ReadPageMessage(bad)) << bad;
}

}  // namespace
}  // namespace korvane::platform
