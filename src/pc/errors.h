#pragma once
// Every failure of the platform reaches the program as one typed error that
// carries the program's number for its kind; the program's error handler words it.
#include <stdexcept>
#include <string>

namespace korvane::platform {

enum class ErrorKind : int {
  InvalidArgument = 5,  // a screen, graphics or string operation got a bad argument
  Overflow = 6,
  OutOfMemory = 7,
  IndexOutOfRange = 9,
  DivisionByZero = 11,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  DiskFull = 61,
  ReadPastEnd = 62,
  BadFileName = 64,
  DeviceUnavailable = 68,
  WriteProtected = 70,
  DriveNotReady = 71,
  MediaError = 72,
  PathNotFound = 76,
  HostError = 106,  // a failure of the host that no other kind names
};

class ProgramError : public std::runtime_error {
 public:
  ProgramError(ErrorKind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
  ErrorKind Kind() const { return kind_; }
  int Code() const { return static_cast<int>(kind_); }

 private:
  ErrorKind kind_;
};

// The program's kind of a failure that the host raised in its own terms: a
// failed allocation is OutOfMemory, an arithmetic overflow Overflow, an index
// out of range IndexOutOfRange, any other HostError. A ProgramError stays
// what it is.
ProgramError AsProgramError(const std::exception& failure);

// Thrown out of a key wait when the run is over: the window was closed, the
// key script ran out, or Ctrl+Break came before the program trapped it. Not a
// ProgramError, so the program's handler never catches it.
struct ProgramEnd {};

// Thrown out of a key wait when the user closes the window and asks for the
// unsaved drawing to be saved first: the program saves it as SAVE FILE does
// and ends, or, when the save fails, says so and goes on.
struct SaveThenEnd {};

}  // namespace korvane::platform
