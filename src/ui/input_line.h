#pragma once
// The one line of free text: typed at a fixed place with an underscore as
// cursor, Backspace to correct, Enter to accept, Esc to cancel. Serves the
// text screens and the drawing screen alike.
#include <cstdint>
#include <optional>
#include <string>

#include "program_state/program.h"

namespace korvane {

enum class InputKind { Text, Number };

struct InputLineResult {
  std::string text;               // empty when cancelled
  std::optional<int16_t> number;  // Number kind, accepted with Enter: the leading number, rounded
};

// Reads at most `maximum` characters at (row, column). `column` follows the
// cursor and holds its column on return. Row 1, columns 1 to 68, is blank afterwards.
InputLineResult InputLine(platform::Pc& pc, int displayMode, StateTable& state, int& column, int row, int maximum,
                          InputKind kind);

// The leading decimal number of a text, rounded halves to even and held within
// 16 bits; 0 when the text does not begin with a number.
int16_t LeadingNumber(const std::string& text);

}  // namespace korvane
