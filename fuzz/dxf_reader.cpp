// The DXF reader on any bytes: a fault comes back as a value, and the lines
// read make a drawing the program opens.
#include <variant>

#include "exchange_formats/dxf_file.h"
#include "model_check.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Parsed<DxfModel> model = DecodeDxf(fuzz::BytesOf(data, size));
  if (const auto* read = std::get_if<DxfModel>(&model)) fuzz::RequireImportable(read->shapes);
  return 0;
}
