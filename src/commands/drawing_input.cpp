/*
 * Reads a drawing within the size bound and decodes it, turning a decoding fault into a
 * FileFailure that names the file.
 */
#include "commands/drawing_input.h"

#include <variant>

#include "commands/host_files.h"

namespace korvane {

std::string FaultWords(const DecodeError& error) {
  switch (error.fault) {
    case DecodeFault::IncompatibleTag: return "not a drawing file (" + error.detail + ")";
    case DecodeFault::IndexOutOfRange: return "damaged: " + error.detail + " is out of range";
    case DecodeFault::EarlyEnd: return "damaged: the file ends early, " + error.detail;
  }
  return error.detail;
}

// The whole extent is decoded, so damage after the header is found as well, and the caller gets
// either a complete record or an exception.
DrawingRecord ReadDrawingInput(const std::string& path) {
  const std::string bytes = ReadHostFile(path, kLongestDrawing);
  Decoded<DrawingRecord> decoded = DecodeDrawing(bytes, DrawingExtent::Whole);
  if (const DecodeError* error = std::get_if<DecodeError>(&decoded)) throw FileFailure(path, FaultWords(*error));
  return std::get<DrawingRecord>(std::move(decoded));
}

}  // namespace korvane
