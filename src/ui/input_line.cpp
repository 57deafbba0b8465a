/*
 * Keeps the typed text and the cursor column in step: an accepted key is printed over the
 * underscore, which then moves one cell right, and Backspace undoes exactly that. Keys come
 * through WaitKey, which also blanks a pending message on row 1. Only Enter fills the result; for
 * InputKind::Number the text then also goes through LeadingNumber.
 */
#include "ui/input_line.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "pc/number_format.h"
#include "ui/key_wait.h"
#include "ui/text_colour.h"

namespace korvane {
int16_t LeadingNumber(const std::string& text) {
  // As far as they go: leading blanks, a sign, digits, a fraction, an exponent.
  auto digit = [&text](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  size_t digits = 0;
  for (; digit(i); ++i, ++digits) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; digit(i); ++i, ++digits) number += text[i];
  }
  // A sign or a point without any digit, such as "-.", counts as no number.
  if (digits == 0) return 0;
  // The exponent is taken only when a digit follows, directly or after a sign, so "12e" and "12e+"
  // both read as 12.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E') &&
      (digit(i + 1) || ((text[i + 1] == '-' || text[i + 1] == '+') && digit(i + 2)))) {
    number += text.substr(i, 2);
    for (i += 2; digit(i); ++i) number += text[i];
  }
  const double value = std::strtod(number.c_str(), nullptr);
  constexpr double lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
  // The value is clamped before the cast, which would be undefined outside 16 bits: "99999" gives
  // 32767, "2.5" gives 2 and "3.5" gives 4.
  return static_cast<int16_t>(platform::RoundHalfEven(std::fmax(lo, std::fmin(hi, value))));
}

InputLineResult InputLine(platform::Pc& pc, int displayMode, StateTable& state, int& column, int row, int maximum,
                          InputKind kind) {
  platform::Display& screen = pc.Screen();
  DrawingTextColour(screen, displayMode, 15);
  const int start = column;
  std::string typed;
  InputLineResult result;
  screen.PrintAt(row, column, "_");
  for (;;) {
    const platform::Key key = WaitKey(pc, state);
    if (key.IsExtended()) continue;
    if (key.code == platform::ascii::Esc) break;
    if (key.code == platform::ascii::Backspace) {
      // column equals start plus typed.size() throughout, so here typed is empty and pop_back
      // below never meets an empty string.
      if (column == start) {
        RefusalTone(pc);
        continue;
      }
      screen.PrintAt(row, column, " ");
      --column;
      screen.PrintAt(row, column, "_");
      typed.pop_back();
      continue;
    }
    if (key.code == platform::ascii::Enter) {
      result.text = typed;
      if (kind == InputKind::Number) result.number = LeadingNumber(typed);
      break;
    }
    if (int(typed.size()) == maximum) {
      RefusalTone(pc);
      continue;
    }
    screen.PrintAt(row, column, std::string(1, char(key.code)));
    typed += char(key.code);
    ++column;
    screen.PrintAt(row, column, "_");
  }
  screen.PrintAt(1, 1, std::string(68, ' '));
  return result;
}

}  // namespace korvane
