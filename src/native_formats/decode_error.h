#pragma once
// What a file codec finds wrong with the bytes it is given. Decoding returns
// the fault as a value, so that a file can be read, tested and fuzzed without
// a screen; the screens turn it into the program's error or a refusal.
#include <cstddef>
#include <string>
#include <variant>

#include "pc/errors.h"

namespace korvane {

enum class DecodeFault {
  IncompatibleTag,  // not a file of this kind: refused, not a failure
  IndexOutOfRange,  // a count or length outside its table, or a reference to a record the file lacks
  EarlyEnd,         // the file ends inside a field or a string
};

struct DecodeError {
  DecodeFault fault;
  std::string detail;      // what was wrong and where, for the log
  std::size_t offset = 0;  // the byte where reading stopped

  friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

// Either the record a file holds or what is wrong with it.
template <typename Record>
using Decoded = std::variant<Record, DecodeError>;

// The failure the error handler reports: a fault out of range is a table
// index out of range, an early end a read past the end. An incompatible tag
// is refused by the screen that reads the file and never comes here; if it
// did, it would be an invalid argument.
platform::ProgramError ProgramErrorOf(const DecodeError& error, const std::string& dosPath);

}  // namespace korvane
