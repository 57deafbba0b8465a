/*
 * Turns arbitrary bytes into printable UTF-8 on a single line, walking them one character at a
 * time.
 */
#include "commands/one_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "pc/cp437.h"

namespace korvane {
namespace {

bool IsControl(const platform::Utf8Char& c) { return c.length != 0 && (c.ch < 0x20 || (c.ch >= 0x7F && c.ch < 0xA0)); }

}  // namespace

std::string OneLine(std::string_view bytes) {
  std::string shown;
  while (!bytes.empty()) {
    const platform::Utf8Char c = platform::DecodeUtf8(bytes);
    // A length of 0 marks a byte that is not UTF-8; it counts as one byte so the loop moves on.
    // U+0085 is two bytes and becomes \xC2\x85.
    if (c.length == 0 || IsControl(c)) {
      for (std::size_t i = 0; i < std::max<std::size_t>(c.length, 1); ++i) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(std::uint8_t(bytes[i])));
        shown += escaped;
      }
      bytes.remove_prefix(std::max<std::size_t>(c.length, 1));
    } else {
      shown += bytes.substr(0, c.length);
      bytes.remove_prefix(c.length);
    }
  }
  return shown;
}

}  // namespace korvane
