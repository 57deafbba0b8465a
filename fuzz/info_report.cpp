// korvane info's reports on any bytes, as a drawing or template and as a
// setup file, under a name that is not UTF-8: each report is made without a
// fault, its text is UTF-8 and its JSON is JSON that says as much as the text.
#include <nlohmann/json.hpp>

#include "commands/info_command.h"
#include "fuzz_check.h"
#include "pc/cp437.h"

using namespace korvane;

namespace {

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const platform::Utf8Char c = platform::DecodeUtf8(text);
    if (c.length == 0) return false;
    text.remove_prefix(c.length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(fuzz::BytesOf(data, size));
  for (const char* name : {"odd\xFF.KVN", "odd\xC3.CFG"}) {
    const InfoReport text = ReportOf(name, bytes, InfoRequest{name, false, true});
    const InfoReport json = ReportOf(name, bytes, InfoRequest{name, true, false});
    fuzz::Require(IsUtf8(text.text), "the text is UTF-8");
    fuzz::Require(text.clean == json.clean, "the text and the JSON agree on the file");
    const nlohmann::json parsed = nlohmann::json::parse(json.text, nullptr, false);
    fuzz::Require(!parsed.is_discarded(), "the JSON is JSON");
    fuzz::Require(parsed["opensCleanly"] == json.clean && parsed["problems"].empty() == json.clean,
                  "a clean file has no problem");
  }
  return 0;
}
