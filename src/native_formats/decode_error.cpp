/*
 * Turns a decoder's fault into a ProgramError for the caller to throw, with the path and the
 * detail joined as its text; the byte offset is not carried over.
 */
#include "native_formats/decode_error.h"

namespace korvane {

platform::ProgramError ProgramErrorOf(const DecodeError& error, const std::string& dosPath) {
  platform::ErrorKind kind = platform::ErrorKind::InvalidArgument;
  switch (error.fault) {
    case DecodeFault::IndexOutOfRange: kind = platform::ErrorKind::IndexOutOfRange; break;
    case DecodeFault::EarlyEnd: kind = platform::ErrorKind::ReadPastEnd; break;
    case DecodeFault::IncompatibleTag: break;
  }
  return platform::ProgramError(kind, dosPath + ": " + error.detail);
}

}  // namespace korvane
