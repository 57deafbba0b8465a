// Any bytes under the template tag, as a new drawing reads the template: the
// record holds no lines whatever the count and hasImage say, and the template
// written from its header reads back as the same header.
#include <algorithm>
#include <variant>

#include "fuzz_check.h"
#include "native_formats/byte_stream.h"
#include "native_formats/template_file.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input's own first 13 bytes give way to the tag, so that every input
  // is a template and none is spent on a refused tag.
  ByteWriter tagged;
  tagged.String(kTemplateTag);
  const std::string& tag = tagged.Result();
  const std::string_view input = fuzz::BytesOf(data, size);
  const std::string bytes = tag + std::string(input.substr(std::min(input.size(), tag.size())));

  const Decoded<DrawingRecord> decoded = DecodeDrawing(bytes, DrawingExtent::Whole);
  const auto* record = std::get_if<DrawingRecord>(&decoded);
  if (!record) {
    fuzz::Require(std::get<DecodeError>(decoded).fault != DecodeFault::IncompatibleTag, "the tag is accepted");
    return 0;
  }
  fuzz::RequireUsable(*record, DrawingExtent::Whole);

  const std::string written = EncodeTemplate(record->header);
  fuzz::Require(written.size() == 2 + 11 + HeaderBytes() + 2, "a template is its header and a count");
  const Decoded<DrawingRecord> again = DecodeDrawing(written, DrawingExtent::Whole);
  const auto* reread = std::get_if<DrawingRecord>(&again);
  fuzz::Require(reread != nullptr, "a written template reads back");
  fuzz::Require(fuzz::HeaderBits(reread->header) == fuzz::HeaderBits(record->header), "with the same header");
  return 0;
}
