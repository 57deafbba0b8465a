#pragma once
// What a reader of another program's format finds wrong with the bytes it is
// given: returned as a value, so that a model can be read, tested and fuzzed
// without a screen or a disk. The caller words the message.
#include <cstddef>
#include <string>
#include <variant>

namespace korvane {

enum class FormatFault {
  Malformed,        // a record or number that cannot be read
  IndexOutOfRange,  // a reference to a point the file does not have
  EarlyEnd,         // the file ends inside a record or section
  NotThisFormat,    // not a file of the format at all: "not an OBJ file: ..."
  TooLarge,         // more than a drawing could be made of, or a number no field can mean
};

struct FormatError {
  FormatFault fault;
  std::string detail;  // what is wrong and where: "line 12: vertex 9 of 8"
  friend bool operator==(const FormatError&, const FormatError&) = default;
};

// Either the record a file holds or what is wrong with it.
template <typename Record>
using Parsed = std::variant<Record, FormatError>;

}  // namespace korvane
