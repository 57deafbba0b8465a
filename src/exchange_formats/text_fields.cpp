#include "exchange_formats/text_fields.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace korvane {

std::optional<std::size_t> FirstNonText(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  for (std::size_t i = 0; i < size;) {
    // Eight bytes at a time while they are printable ASCII: no high bit,
    // and none below a blank (a byte below 0x20 sets its high bit in x - 0x20).
    while (i + 8 <= size) {
      std::uint64_t x;
      std::memcpy(&x, b + i, 8);
      constexpr std::uint64_t kHighs = 0x8080808080808080ull, kBlanks = 0x2020202020202020ull;
      if (((x | (x - kBlanks)) & kHighs) != 0) break;
      i += 8;
    }
    if (i >= size) break;
    const unsigned char c = b[i];
    if (c >= 0x20 && c <= 0x7F) {
      ++i;
      continue;
    }
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x1A) {
      ++i;
      continue;
    }
    // The length of a UTF-8 character by its first byte, and the least
    // value each length may spell (shorter forms are not well-formed).
    const int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + std::size_t(length) > size) return i;
    std::uint32_t code = c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = b[i + std::size_t(k)];
      if ((next & 0xC0) != 0x80) return i;
      code = code << 6 | (next & 0x3F);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += std::size_t(length);
  }
  return std::nullopt;
}

namespace {

bool ControlByte(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A;
}

}  // namespace

std::optional<std::size_t> FirstControlByte(std::string_view bytes) {
  std::size_t i = 0;
  // Eight bytes at a time: a byte below a blank sets its high bit in
  // (x - 0x20) & ~x (a borrow may mark one above it too, never hide one),
  // and only the marked bytes are looked at, a line end or two a word
  // (the lowest byte of a word first, on a little-endian machine).
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t x;
      std::memcpy(&x, bytes.data() + i, 8);
      for (std::uint64_t marked = (x - 0x2020202020202020ull) & ~x & 0x8080808080808080ull; marked;
           marked &= marked - 1) {
        const std::size_t at = i + std::size_t(std::countr_zero(marked) / 8);
        if (ControlByte(static_cast<unsigned char>(bytes[at]))) return at;
      }
    }
  }
  for (; i < bytes.size(); ++i)
    if (ControlByte(static_cast<unsigned char>(bytes[i]))) return i;
  return std::nullopt;
}

void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
}

namespace {

// A plain decimal of at most 15 digits ("-12", "0.25"), the form nearly
// every number of a model file takes: its digits as a whole number and the
// power of ten to divide by are both exact doubles, so one division gives
// the correctly rounded value, the same one from_chars finds. Zeros ending
// the fraction are dropped first, since they change nothing: a whole number
// written "12.0", as many writers put it, needs no division at all. Anything
// else (exponents, longer digit strings, odd forms) is left to from_chars.
bool PlainDecimal(std::string_view text, double& value) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  // The digits from `at` on, added to `digits`; how many there were.
  auto takeDigits = [&] {
    const char* const first = at;
    for (; at != end; ++at) {
      const unsigned digit = unsigned(*at) - '0';
      if (digit > 9) break;
      digits = digits * 10 + digit;
    }
    return at - first;
  };
  std::ptrdiff_t count = takeDigits();
  std::ptrdiff_t fraction = 0;  // digits after the point
  if (at != end && *at == '.') {
    if (count == 0) return false;
    ++at;
    fraction = takeDigits();
    if (fraction == 0) return false;
    count += fraction;
  }
  if (at != end || count == 0 || count > 15) return false;
  for (; fraction > 0 && digits % 10 == 0; --fraction) digits /= 10;
  const double magnitude = fraction > 0 ? double(digits) / kTens[fraction] : double(digits);
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
  // from_chars takes no leading plus sign, which some writers put there.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (PlainDecimal(text, value)) return true;
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  if (!ParseNumber(text, value)) return std::nullopt;
  return value;
}

bool ParseWhole(std::string_view text, int& value) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  if (!ParseWhole(text, value)) return std::nullopt;
  return value;
}

namespace {
template <typename Real>
std::string Shortest(Real value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

std::string FormatNumber(double value) { return Shortest(value); }
std::string FormatNumber(float value) { return Shortest(value); }

}  // namespace korvane
