/*
 * Checks the wording of a failure from its kind and place, and that AtPlace adds the place to an
 * error thrown inside it without losing the kind. ErrorMessage is called directly, so no screen or
 * key script is needed.
 */
#include <gtest/gtest.h>

#include "main_menu/error_handler.h"

namespace korvane {
namespace {

using platform::ErrorKind;

struct MessageCase {
  ErrorKind kind;
  FailurePlace place;
  const char* message;
};

TEST(ErrorMessage, WordsEachKindByItsPlace) {
  // FileNotFound comes three times because its words depend on the place, down to an empty text
  // for Elsewhere. The value 99 lies outside the listed kinds and must still get words, those of
  // error 106. The key prompt is not part of these texts; the handler adds it.
  const MessageCase cases[] = {
      {ErrorKind::DiskFull, FailurePlace::Elsewhere, "Disk is full, unable to save file."},
      {ErrorKind::BadFileName, FailurePlace::Elsewhere, "Bad file name."},
      {ErrorKind::DriveNotReady, FailurePlace::SetupRead, "Disk not ready."},
      {ErrorKind::WriteProtected, FailurePlace::SetupWrite, "Disk write protect label."},
      {ErrorKind::MediaError, FailurePlace::Elsewhere, "Disk media error."},
      {ErrorKind::PathNotFound, FailurePlace::Elsewhere, "Invalid directory."},
      {ErrorKind::BadFileNameOrNumber, FailurePlace::Elsewhere, "Invalid directory."},
      {ErrorKind::IndexOutOfRange, FailurePlace::LoadDrawing, "Internal error 102."},
      {ErrorKind::ReadPastEnd, FailurePlace::LoadDrawing, "Internal error 104."},
      {ErrorKind::InvalidArgument, FailurePlace::Elsewhere, "Internal error 105."},
      {ErrorKind::FileNotFound, FailurePlace::SetupRead, "File: KORVANE.CFG not found. Program configurations."},
      {ErrorKind::FileNotFound, FailurePlace::LoadDrawing, "File not found."},
      {ErrorKind::FileNotFound, FailurePlace::Elsewhere, ""},
      {static_cast<ErrorKind>(99), FailurePlace::Elsewhere, "Internal error 106."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorMessage(c.kind, c.place), c.message) << "kind " << int(c.kind) << " place " << int(c.place);
}

TEST(AtPlace, MarksAFailureWithWhereItHappened) {
  try {
    AtPlace(FailurePlace::SetupRead, []() -> int { throw platform::ProgramError(ErrorKind::FileNotFound, "x"); });
    // Reached when AtPlace returns normally. An exception of an unrelated type would pass the
    // catch below and fail the test as well.
    FAIL() << "no error";
  } catch (const PlacedError& e) {
    EXPECT_EQ(e.Where(), FailurePlace::SetupRead);
    EXPECT_EQ(e.Kind(), ErrorKind::FileNotFound);
  }
}

}  // namespace
}  // namespace korvane
