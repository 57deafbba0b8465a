#pragma once
// The drawings the program comes with, for a first start to open, turn,
// zoom and colour: each made here from its shapes, never from stored bytes.
#include <string>
#include <vector>

#include "native_formats/drawing_file.h"

namespace korvane::samples {

struct SampleDrawing {
  std::string fileName;  // a DOS 8.3 name, NAME.KVN
  std::string about;     // what it shows, in a few words
  DrawingRecord record;
};

// Every sample, in the same order and with the same bytes on every run.
std::vector<SampleDrawing> SampleDrawings();

}  // namespace korvane::samples
