// Any bytes as a setup file: the decoder returns a directory the directory
// setting could have given, or a fault; what it returns, written again, is
// the bytes it was read from.
#include <variant>

#include "fuzz_check.h"
#include "native_formats/setup_file.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::BytesOf(data, size);
  const Decoded<SetupRecord> decoded = DecodeSetup(bytes);
  const auto* record = std::get_if<SetupRecord>(&decoded);
  if (!record) {
    fuzz::Require(std::get<DecodeError>(decoded).fault != DecodeFault::IncompatibleTag, "a setup file has no tag");
    return 0;
  }
  fuzz::Require(
      !record->drawingDirectory.empty() && record->drawingDirectory.size() <= std::size_t(kMaxDirectoryLength),
      "the directory is 1 to 40 characters");
  const std::string written = EncodeSetup(*record);
  fuzz::Require(bytes.substr(0, written.size()) == written, "the record written is the bytes it was read from");
  fuzz::Require(std::get<SetupRecord>(DecodeSetup(written)) == *record, "and reads back as itself");
  return 0;
}
