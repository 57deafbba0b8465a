// Every drawing the program can open, it can save and open again: a record
// decoded from any bytes (the decoder's mends applied) is encoded, decoded
// again and must come back as the same record, and encode to the same bytes.
//
// The settings a load then applies (ApplyLoadedSettings) work on the
// program's tables and end in a repaint of the drawing screen, so they are
// not run here; the drawing tests open every seed through them, and the
// random-key test reopens every drawing a key session saves.
#include <variant>

#include "fuzz_check.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Decoded<DrawingRecord> decoded = DecodeDrawing(fuzz::BytesOf(data, size), DrawingExtent::Whole);
  const auto* record = std::get_if<DrawingRecord>(&decoded);
  if (!record) return 0;
  const std::string saved = EncodeDrawing(*record);
  const Decoded<DrawingRecord> reopened = DecodeDrawing(saved, DrawingExtent::Whole);
  const auto* again = std::get_if<DrawingRecord>(&reopened);
  fuzz::Require(again != nullptr, "a saved record opens again");
  // A window mended on the first read is the default window, which needs no mending.
  DrawingRecord expected = *record;
  expected.windowReset = false;
  fuzz::Require(fuzz::SameRecord(*again, expected), "with the same record");
  fuzz::Require(EncodeDrawing(*again) == saved, "and saves as the same bytes");
  return 0;
}
