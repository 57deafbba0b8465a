#pragma once
// What the model readers' targets share: whatever lines a reader gives, the
// import makes of them a drawing the program opens as it was made, or says
// why it cannot.
#include <cmath>
#include <variant>
#include <vector>

#include "exchange_formats/model_import.h"
#include "fuzz_check.h"
#include "native_formats/template_file.h"

namespace korvane::fuzz {

inline void RequireImportable(const ModelShapes& shapes) {
  for (const ModelLine& line : shapes.lines)
    for (const ModelPoint& p : {line.a, line.b})
      Require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "every point is a number");
  for (const ImportScale scale : {ImportScale{}, ImportScale{1.0}}) {
    const ImportOutcome outcome = ImportModel(shapes, DefaultTemplate(), scale);
    const auto* drawing = std::get_if<ImportedDrawing>(&outcome);
    if (!drawing) continue;
    const Decoded<DrawingRecord> opened = DecodeDrawing(EncodeDrawing(drawing->record), DrawingExtent::Whole);
    const auto* record = std::get_if<DrawingRecord>(&opened);
    Require(record != nullptr, "the drawing made of a model opens");
    Require(SameRecord(*record, drawing->record), "as the record it was made from");
    Require(int(record->body->lines.size()) <= kFullAt, "within the lines a drawing holds");
  }
}

}  // namespace korvane::fuzz
