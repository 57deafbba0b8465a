#include "formats/text_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvane {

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
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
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
