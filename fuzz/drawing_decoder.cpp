// Any bytes as a drawing file, read whole and up to the header: the decoder
// returns a record the screens can use or one of its three faults, and the
// two reads agree on the tag and the header.
#include <variant>

#include "fuzz_check.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::BytesOf(data, size);
  const Decoded<DrawingRecord> whole = DecodeDrawing(bytes, DrawingExtent::Whole);
  const Decoded<DrawingRecord> header = DecodeDrawing(bytes, DrawingExtent::Header);
  if (const auto* record = std::get_if<DrawingRecord>(&whole)) {
    fuzz::RequireUsable(*record, DrawingExtent::Whole);
    const auto* first = std::get_if<DrawingRecord>(&header);
    fuzz::Require(first != nullptr, "a file read whole can be read up to its header");
    fuzz::Require(first->tag == record->tag && fuzz::HeaderBits(first->header) == fuzz::HeaderBits(record->header),
                  "both reads give the same header");
  }
  if (const auto* record = std::get_if<DrawingRecord>(&header)) fuzz::RequireUsable(*record, DrawingExtent::Header);
  if (const auto* error = std::get_if<DecodeError>(&header)) {
    fuzz::Require(std::holds_alternative<DecodeError>(whole) && std::get<DecodeError>(whole).fault == error->fault,
                  "a header that fails fails the whole read the same way");
  }
  return 0;
}
