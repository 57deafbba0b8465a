#include "pc/cp437.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace korvane::platform {
namespace {

// What the PC shows for each code. Code 0 shows as a blank, like a space;
// 255 is the no-break space.
constexpr std::array<char32_t, 256> kCp437 = {
    U'\u0020', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',       // 00
    U'►',      U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',       // 10
    U'\u0020', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',       // 20
    U'0',      U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',       // 30
    U'@',      U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',       // 40
    U'P',      U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',       // 50
    U'`',      U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',       // 60
    U'p',      U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',       // 70
    U'Ç',      U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',       // 80
    U'É',      U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',       // 90
    U'á',      U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',       // A0
    U'░',      U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',       // B0
    U'└',      U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',       // C0
    U'╨',      U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',       // D0
    U'α',      U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',       // E0
    U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',  // F0
};

using Entry = std::pair<char32_t, uint8_t>;

// Unicode -> code, sorted by character for a binary search. ASCII (controls
// included: a typed carriage return is code 13) maps to itself, which also
// settles U+0020 as 32 rather than 0; the PC's symbols then map to their codes.
std::vector<Entry> BuildReverse() {
  std::vector<Entry> entries;
  for (int c = 0; c < 0x80; ++c) entries.emplace_back(char32_t(c), uint8_t(c));
  for (int c = 0; c < 256; ++c) {
    if (kCp437[c] >= 0x80) entries.emplace_back(kCp437[c], uint8_t(c));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return kCp437[code]; }

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  static const std::vector<Entry> reverse = BuildReverse();
  auto it = std::lower_bound(reverse.begin(), reverse.end(), Entry{ch, 0});
  if (it == reverse.end() || it->first != ch) return std::nullopt;
  return it->second;
}

std::string EncodeUtf8(char32_t ch) {
  if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) ch = 0xFFFD;
  std::string out;
  if (ch < 0x80) {
    out += char(ch);
  } else if (ch < 0x800) {
    out += char(0xC0 | (ch >> 6));
    out += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += char(0xE0 | (ch >> 12));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  } else {
    out += char(0xF0 | (ch >> 18));
    out += char(0x80 | ((ch >> 12) & 0x3F));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  }
  return out;
}

Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  auto lead = uint8_t(text[0]);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t ch;
  char32_t smallest;  // anything below it has a shorter form, so is an overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return {};  // a continuation byte, or a lead byte no valid character has
  }
  if (text.size() < length) return {};
  for (size_t i = 1; i < length; ++i) {
    auto byte = uint8_t(text[i]);
    if ((byte & 0xC0) != 0x80) return {};
    ch = (ch << 6) | (byte & 0x3F);
  }
  if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
  return {ch, length};
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) out += EncodeUtf8(Cp437ToUnicode(uint8_t(c)));
  return out;
}

}  // namespace korvane::platform
