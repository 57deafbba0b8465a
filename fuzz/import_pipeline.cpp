// The whole way of a model through the commands, on any bytes read as OBJ
// and as DXF: the model made a drawing, the drawing saved and opened, then
// exported as OBJ and DXF and read back. Whatever the bytes, each step takes
// what the one before gave, and the models read back hold the drawing's
// lines, end for end.
#include <variant>

#include "exchange_formats/dxf_file.h"
#include "exchange_formats/model_curves.h"
#include "exchange_formats/model_import.h"
#include "exchange_formats/obj_file.h"
#include "fuzz_check.h"
#include "native_formats/template_file.h"

using namespace korvane;

namespace {

ModelPoint Stored(const Point3& p) { return {double(p.x), double(p.y), double(p.z)}; }

void RequireSameLines(const std::vector<ModelLine>& read, const std::vector<DrawnLine>& drawn, const char* property) {
  fuzz::Require(read.size() == drawn.size(), property);
  for (std::size_t k = 0; k < read.size(); ++k)
    fuzz::Require(read[k].a == Stored(drawn[k].a) && read[k].b == Stored(drawn[k].b), property);
}

void FollowThrough(const ModelShapes& shapes) {
  const ImportOutcome outcome = ImportModel(shapes, DefaultTemplate(), ImportScale{});
  const auto* imported = std::get_if<ImportedDrawing>(&outcome);
  if (!imported) return;
  const Decoded<DrawingRecord> opened = DecodeDrawing(EncodeDrawing(imported->record), DrawingExtent::Whole);
  const auto* record = std::get_if<DrawingRecord>(&opened);
  fuzz::Require(record != nullptr, "the imported drawing opens");
  const std::vector<DrawnLine> drawn = DrawnLinesOf(*record);
  fuzz::Require(int(drawn.size()) == imported->counts.lines, "the drawing holds the lines the import counted");
  const AttributeColours colours = VgaAttributeColours(record->header.paletteMap);

  const ObjFiles obj = EncodeObj(drawn, colours, "m.mtl", "M");
  const Parsed<ObjModel> objBack = DecodeObj(obj.obj);
  const auto* objModel = std::get_if<ObjModel>(&objBack);
  fuzz::Require(objModel != nullptr, "the exported OBJ reads back");
  RequireSameLines(objModel->lines, drawn, "the exported OBJ holds the drawing's lines");
  fuzz::Require(std::holds_alternative<std::map<std::string, Rgb>>(DecodeMtl(obj.mtl)), "its library reads back");

  const Parsed<DxfModel> dxfBack = DecodeDxf(EncodeDxf(drawn, colours));
  const auto* dxfModel = std::get_if<DxfModel>(&dxfBack);
  fuzz::Require(dxfModel != nullptr, "the exported DXF reads back");
  fuzz::Require(dxfModel->shapes.curves.empty(), "as lines alone");
  RequireSameLines(dxfModel->shapes.lines, drawn, "the exported DXF holds the drawing's lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::BytesOf(data, size);
  const Parsed<ObjModel> obj = DecodeObj(bytes);
  if (const auto* model = std::get_if<ObjModel>(&obj)) FollowThrough(ModelShapes{model->lines, {}});
  const Parsed<DxfModel> dxf = DecodeDxf(bytes);
  if (const auto* model = std::get_if<DxfModel>(&dxf)) FollowThrough(model->shapes);
  return 0;
}
