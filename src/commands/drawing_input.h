#pragma once
// A drawing or template file named on the command line, read and decoded,
// with what is wrong with it in the commands' words.
#include <string>

#include "commands/host_files.h"
#include "native_formats/decode_error.h"
#include "native_formats/drawing_file.h"

namespace korvane {

// A drawing, a template or a setup is read no further than the longest
// drawing there can be: /dev/zero named as one is refused at once.
inline constexpr LongestRead kLongestDrawing{std::size_t(kMaxDrawingFileBytes), "is longer than any drawing can be"};

// What a decoding fault means, as a command says it after the file's name.
std::string FaultWords(const DecodeError& error);

// The record of the drawing or template at `path`, read to its end; a file
// that cannot be read or decoded is a FileFailure.
DrawingRecord ReadDrawingInput(const std::string& path);

}  // namespace korvane
