/*
 * Maps a standard exception to a ProgramError by trying dynamic casts in turn, keeping its what()
 * text.
 */
#include "pc/errors.h"

#include <new>

namespace korvane::platform {

ProgramError AsProgramError(const std::exception& failure) {
  // Without this first test a ProgramError would fall through to HostError and lose its kind.
  if (const auto* own = dynamic_cast<const ProgramError*>(&failure)) return *own;
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return {ErrorKind::OutOfMemory, failure.what()};
  if (dynamic_cast<const std::overflow_error*>(&failure) || dynamic_cast<const std::range_error*>(&failure))
    return {ErrorKind::Overflow, failure.what()};
  if (dynamic_cast<const std::out_of_range*>(&failure)) return {ErrorKind::IndexOutOfRange, failure.what()};
  return {ErrorKind::HostError, failure.what()};
}

}  // namespace korvane::platform
