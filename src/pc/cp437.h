#pragma once
// Code page 437: the PC's character set, and the way between it and Unicode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

// The Unicode character the PC shows for a code (0 shows as a space; 1..31
// and 127 are the PC's graphic symbols: smileys, arrows, triangles...).
char32_t Cp437ToUnicode(uint8_t code);

// The code of a Unicode character, when code page 437 has it. ASCII,
// control characters included, maps to itself, so codes 1..31 and 127 are
// reached both from their control characters and from their symbols.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// UTF-8 helpers. Decoding stops at malformed input and reports where.
// A surrogate or a value beyond U+10FFFF is no character: it encodes as U+FFFD.
std::string EncodeUtf8(char32_t ch);
struct Utf8Char {
  char32_t ch = 0;
  size_t length = 0;  // bytes taken; 0 when the input is malformed or empty
};
Utf8Char DecodeUtf8(std::string_view text);

// A code-page-437 string as UTF-8, one character per code.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace korvane::platform
