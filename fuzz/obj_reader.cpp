// The OBJ reader and its material library's, on any bytes: a fault comes
// back as a value, and the lines read make a drawing the program opens.
#include <variant>

#include "exchange_formats/obj_file.h"
#include "model_check.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::BytesOf(data, size);
  (void)DecodeMtl(bytes);
  const Parsed<ObjModel> model = DecodeObj(bytes);
  if (const auto* read = std::get_if<ObjModel>(&model)) fuzz::RequireImportable(ModelShapes{read->lines, {}});
  return 0;
}
