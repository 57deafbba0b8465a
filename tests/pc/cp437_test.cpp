/*
 * Checks the conversions between code page 437, Unicode characters and UTF-8, first for single
 * characters and then for strings. The tables test both directions where the mapping can be
 * reversed and one direction where it cannot. UnicodeToCp437 answers nullopt for a character
 * without a code, EncodeUtf8 puts a replacement character in place of an invalid one, and
 * DecodeUtf8 reports bad input as a length of 0.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvane::platform {
namespace {

// Makes bytes readable in failure messages: C3 87 prints as "C3 87 ". The cast to uint8_t matters
// where char is signed, since a byte from 80 up would otherwise give a negative index.
std::string Hex(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[uint8_t(c) >> 4];
    out += kDigits[uint8_t(c) & 0xF];
    out += ' ';
  }
  return out;
}

TEST(Cp437Test, CodesAndCharactersRoundTrip) {
  struct Case {
    int code;
    char32_t ch;
  };
  const Case cases[] = {
      {201, U'╔'},  {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {205, U'═'}, {186, U'║'},      {181, U'╡'},
      {198, U'╞'},  {196, U'─'}, {179, U'│'}, {16, U'►'},  {17, U'◄'},  {30, U'▲'},       {31, U'▼'},
      {24, U'↑'},   {27, U'←'},  {1, U'☺'},   {219, U'█'}, {176, U'░'}, {178, U'▓'},      {0x80, U'Ç'},
      {0x9E, U'₧'}, {225, U'ß'}, {227, U'π'}, {230, U'µ'}, {234, U'Ω'}, {248, U'°'},      {250, U'·'},
      {249, U'∙'},  {254, U'■'}, {127, U'⌂'}, {65, U'A'},  {126, U'~'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(uint8_t(c.code)), c.ch) << "code " << c.code;
    EXPECT_EQ(UnicodeToCp437(c.ch), std::optional<uint8_t>(uint8_t(c.code))) << "code " << c.code;
  }
}

TEST(Cp437Test, EveryCodeButZeroHasItsOwnCharacter) {
  // A slip in the table shows as a character claimed twice or one that leads back elsewhere.
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows as a space, just as code 32 does. A space leads back to 32,
  // so code 0 cannot make the round trip.
  for (int code = 1; code < 256; ++code) {
    char32_t ch = Cp437ToUnicode(uint8_t(code));
    EXPECT_TRUE(seen.insert(ch).second) << "code " << code << " repeats U+" << std::hex << uint32_t(ch);
    EXPECT_EQ(UnicodeToCp437(ch), std::optional<uint8_t>(uint8_t(code))) << "code " << code;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), std::optional<uint8_t>(32));
}

TEST(Cp437Test, ControlCharactersMapToTheirCodes) {
  struct Case {
    char32_t ch;
    int code;
  };
  // Checked in one direction only, because the codes do not lead back here: code 27 shows as ← and
  // 127 as ⌂. Both U+001B and ← therefore give 27.
  const Case cases[] = {{U'\u0000', 0}, {U'\r', 13}, {U'\b', 8}, {U'\u001B', 27}, {U'\t', 9}, {U'\u007F', 127}};
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeToCp437(c.ch), std::optional<uint8_t>(uint8_t(c.code))) << "code " << c.code;
  }
}

TEST(Cp437Test, CharactersOutsideThePageHaveNoCode) {
  // Some of these are near misses: β is not the ß of code 225, ▶ is not the ► of code 16, and
  // U+0080 has no code although code 0x80 exists. The last one lies beyond the end of Unicode.
  for (char32_t ch : {U'€', U'Ā', U'β', U'▶', U'\u0080', U'\uFFFD', U'\U0001F600', char32_t(0x110000)}) {
    EXPECT_EQ(UnicodeToCp437(ch), std::nullopt) << "U+" << std::hex << uint32_t(ch);
  }
}

TEST(Utf8Test, EncodesAndDecodesEachLength) {
  struct Case {
    char32_t ch;
    std::string bytes;
  };
  // The cases sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and 10000.
  // D7FF and E000 are the neighbours of the surrogates. As an example, Ç is C7, binary 11 000111:
  // the upper bits go into C3 and the lower six into 87.
  const Case cases[] = {
      {U'\u0000', std::string(1, '\0')},
      {U'A', "A"},
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'Ç', "\xC3\x87"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'╔', "\xE2\x95\x94"},
      {U'\uD7FF', "\xED\x9F\xBF"},
      {U'\uE000', "\xEE\x80\x80"},
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(EncodeUtf8(c.ch)), Hex(c.bytes)) << "U+" << std::hex << uint32_t(c.ch);
    // Bytes after the character are left for the next call.
    Utf8Char decoded = DecodeUtf8(c.bytes + "xyz");
    EXPECT_EQ(decoded.ch, c.ch) << Hex(c.bytes);
    EXPECT_EQ(decoded.length, c.bytes.size()) << Hex(c.bytes);
  }
}

TEST(Utf8Test, NonCharactersEncodeAsReplacement) {
  for (char32_t ch : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
    // These bytes are U+FFFD, so the output stays valid UTF-8 even for surrogates and numbers past
    // 10FFFF.
    EXPECT_EQ(EncodeUtf8(ch), "\xEF\xBF\xBD") << "U+" << std::hex << uint32_t(ch);
  }
}

TEST(Utf8Test, RejectsMalformedInput) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The overlong forms are well shaped but longer than needed: E0 9F BF would work out as U+07FF,
  // which belongs in two bytes as DF BF. In the same way F4 90 80 80 would be 110000, one past the
  // last character.
  const Case cases[] = {
      {"empty", ""},
      {"lone continuation byte", "\x80"},
      {"overlong 2-byte NUL", "\xC0\x80"},
      {"overlong 2-byte", "\xC1\xBF"},
      {"overlong 3-byte", "\xE0\x9F\xBF"},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF"},
      {"first surrogate", "\xED\xA0\x80"},
      {"last surrogate", "\xED\xBF\xBF"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"lead byte F5", "\xF5\x80\x80\x80"},
      {"byte FF", "\xFF"},
      {"truncated 2-byte", "\xC3"},
      {"truncated 3-byte", "\xE2\x95"},
      {"truncated 4-byte", "\xF0\x90\x80"},
      {"ASCII where a continuation belongs",
       "\xC3"
       "A"},
      {"new lead where a continuation belongs", "\xE2\xC3\x87"},
  };
  for (const Case& c : cases) {
    Utf8Char decoded = DecodeUtf8(c.bytes);
    // A length of 0 means that nothing was taken, for empty input too, so a caller that steps
    // forward by the length has to test for it or it would stay in place.
    EXPECT_EQ(decoded.length, 0u) << c.what << ": " << Hex(c.bytes);
  }
}

TEST(Cp437Test, StringsConvertCodeByCode) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  // The length 5 is given because the first byte is zero, and the literal is cut before A because
  // A is a hex digit. The zero byte must come out as a space and not end the string.
  EXPECT_EQ(Cp437ToUtf8(std::string("\x00"
                                    "A\x10\x11\xFF",
                                    5)),
            " A►◄\u00A0");
  EXPECT_EQ(Cp437ToUtf8(""), "");
}

}  // namespace
}  // namespace korvane::platform
