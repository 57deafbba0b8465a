#include "hosts/common/key_script.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

std::vector<Key> Keys(const std::vector<ScriptStep>& steps) {
  std::vector<Key> keys;
  for (const auto& s : steps)
    if (s.kind == ScriptStep::Kind::Press) keys.push_back(s.key);
  return keys;
}

TEST(KeyScript, ReadsCharactersNamedKeysBracesAndComments) {
  // Names in braces are read in any case, line ends press nothing, and a doubled brace stands for
  // the brace itself. Characters beyond ASCII become their code page 437 codes, so é is 130.
  struct Case {
    const char* script;
    std::vector<Key> keys;
  } cases[] = {
      {"ab", {Key::Char('a'), Key::Char('b')}},
      {"a\nb\r\n", {Key::Char('a'), Key::Char('b')}},
      {"{Enter}{esc}{BKSP}{Tab}", {Key::Char(13), Key::Char(27), Key::Char(8), Key::Char(9)}},
      {"{Up}{Down}{Left}{Right}", {Key::Extended(72), Key::Extended(80), Key::Extended(75), Key::Extended(77)}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
       {Key::Extended(71), Key::Extended(79), Key::Extended(73), Key::Extended(81), Key::Extended(82),
        Key::Extended(83)}},
      {"{F1}{F10}", {Key::Extended(59), Key::Extended(68)}},
      {"{Ctrl+C}{Ctrl+Break}", {Key::CtrlC(), Key::CtrlBreak()}},
      {"{{x}}", {Key::Char('{'), Key::Char('x'), Key::Char('}')}},
      {"{# a comment, then z}z", {Key::Char('z')}},
      {"é►", {Key::Char(130), Key::Char(16)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(ParseKeyScript(c.script)), c.keys) << c.script;
}

TEST(KeyScript, DumpStepsKeepTheirPlaceAmongTheKeys) {
  const auto steps = ParseKeyScript("a{dump first}{Enter}{dump second-2.x}");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Dump);
  EXPECT_EQ(steps[1].dumpName, "first");
  EXPECT_EQ(steps[3].dumpName, "second-2.x");
}

TEST(KeyScript, RefusesAMalformedScriptNamingLineAndColumn) {
  struct Case {
    const char* script;
    int line, column;
  } cases[] = {
      {"ab{Nope}", 1, 3},
      {"x\n  }", 2, 3},
      {"{Enter", 1, 1},
      {"a\n{Enter\n}", 2, 1},
      {"{dump ../x}", 1, 1},
      {"{dump }", 1, 1},
      {"\tq", 1, 1},
      {"ok\n\xff", 2, 1},
      {"\xe2\x82\xac", 1, 1},                // the euro sign is not in code page 437
      {"{Up}{Down}{Left\n}{Right}", 1, 11},  // its '}' on the next line, after whole names on its own
  };
  for (const auto& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << "accepted " << c.script;
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script;
      EXPECT_EQ(e.column, c.column) << c.script;
    }
  }
}

TEST(KeyScript, RefusesEveryControlCharacterButTheLineEnds) {
  // A control character in a script is a key the user cannot see in it; the
  // named keys say which one is meant. Line feed ends a line, carriage return before it is dropped.
  for (int code = 0; code < 0x80; ++code) {
    if (code == '\n' || code == '\r' || (code >= 0x20 && code < 0x7F)) continue;
    const std::string script = std::string("ab\ncd") + char(code);
    try {
      ParseKeyScript(script);
      ADD_FAILURE() << "accepted the control character " << code;
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.line, 2) << code;
      EXPECT_EQ(e.column, 3) << code;
      EXPECT_NE(std::string(e.what()).find("control character"), std::string::npos) << code << ": " << e.what();
    }
  }
  // The printable ends of the range are keys.
  EXPECT_EQ(Keys(ParseKeyScript(" ~")), (std::vector<Key>{Key::Char(' '), Key::Char('~')}));
}

}  // namespace
}  // namespace korvane::platform
