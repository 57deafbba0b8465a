// What the page asks before it puts a file into B: (an upload, a shared
// link): whether the file is a drawing the program can open, by the
// program's own reading of it.
#include <emscripten.h>

#include <string_view>
#include <variant>

#include "native_formats/drawing_file.h"

// 0: a drawing; 1: larger than any drawing can be; 2: not a drawing (a
// foreign or damaged file).
extern "C" EMSCRIPTEN_KEEPALIVE int korvane_page_drawing_problem(const char* bytes, double size) {
  if (size > double(korvane::kMaxDrawingFileBytes)) return 1;
  const korvane::Decoded<korvane::DrawingRecord> decoded =
      korvane::DecodeDrawing(std::string_view(bytes, std::size_t(size)), korvane::DrawingExtent::Whole);
  return std::holds_alternative<korvane::DrawingRecord>(decoded) ? 0 : 2;
}

// The size beyond which the page refuses a file without reading it.
extern "C" EMSCRIPTEN_KEEPALIVE double korvane_page_largest_drawing() { return double(korvane::kMaxDrawingFileBytes); }
