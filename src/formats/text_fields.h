#pragma once
// The pieces of text formats: lines, words and numbers, read without
// locale and without exceptions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The words of a line, split at blanks and tabs, into `words` (emptied first).
void SplitWords(std::string_view line, std::vector<std::string_view>& words);

// A decimal number the whole of `text` spells ("12", "-0.5", "1e3"); none for
// anything else, and for a value that is not finite.
std::optional<double> ParseNumber(std::string_view text);
// A whole number the whole of `text` spells, within the range of int.
std::optional<int> ParseWhole(std::string_view text);

// `text` without blanks, tabs and carriage returns at either end.
std::string_view Trimmed(std::string_view text);

// A number for a text file: the shortest decimal that reads back as the same double, or float.
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace korvane
