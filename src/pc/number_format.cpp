/*
 * Turns numbers into padded screen text; a real is scaled to an integer first, so rounding carries
 * into the whole part.
 */
#include "pc/number_format.h"

#include <cmath>
#include <cstdio>

namespace korvane::platform {

std::string FormatNumber(int64_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string FormatUsing(std::string_view format, double value) {
  const size_t point = format.find('.');
  const int places = int(point == std::string_view::npos ? format.size() : point);
  const int decimals = point == std::string_view::npos ? 0 : int(format.size() - point - 1);
  const double scale = std::pow(10.0, decimals);
  const int64_t scaled = RoundHalfEven(value * scale);
  // The sign is read after rounding, so -0.3 in "##" gives 0 without a minus.
  const bool negative = scaled < 0;
  const int64_t magnitude = negative ? -scaled : scaled;
  std::string whole = std::to_string(magnitude / int64_t(scale));
  std::string fraction;
  if (decimals > 0) {
    fraction = std::to_string(magnitude % int64_t(scale));
    // Restores leading zeros: 1.05 in "#.##" scales to 105, whose remainder 5 becomes "05".
    fraction.insert(0, size_t(decimals) - fraction.size(), '0');
    fraction.insert(0, ".");
  }
  // With no places before the point a zero whole part is left out: 0.9 as ".##" is ".90".
  if (places == 0 && whole == "0") whole.clear();
  std::string digits = (negative ? "-" : "") + whole;
  // The minus sign takes a place too: -12 in "##" needs three, so it prints as "%-12".
  if (int(digits.size()) > places) return "%" + digits + fraction;
  return std::string(size_t(places) - digits.size(), ' ') + digits + fraction;
}

}  // namespace korvane::platform
