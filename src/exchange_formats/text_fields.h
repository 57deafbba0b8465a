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
// The same into `value`, left as it was when the text is no number: for a
// reader of every coordinate of a file, since an optional<double> comes back
// from a call through memory, stored in two halves and loaded in one, which
// stalls the processor each time.
bool ParseNumber(std::string_view text, double& value);
// A whole number the whole of `text` spells, within the range of int; and
// the same into `value`, as ParseNumber has it.
std::optional<int> ParseWhole(std::string_view text);
bool ParseWhole(std::string_view text, int& value);

// `text` without blanks, tabs and carriage returns at either end. Here,
// where the compiler sees it, since a reader trims every field of a file.
inline std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Where `bytes` stop being text: the offset of the first byte that is
// neither printable ASCII, a blank, a line end, a form feed or DOS's end
// of file mark, nor part of a well-formed UTF-8 character; none when all
// of it is text. A UTF-16 file (its NULs) and random bytes stop at once.
std::optional<std::size_t> FirstNonText(std::string_view bytes);

// The first byte of `bytes` that no text holds: a control character other
// than a blank, a line end, a form feed or DOS's end of file mark. Text in
// a code page passes (older DXF files are in their drawing's code page).
std::optional<std::size_t> FirstControlByte(std::string_view bytes);

// A number for a text file: the shortest decimal that reads back as the same double, or float.
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace korvane
