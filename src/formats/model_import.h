#pragma once
// A model from outside made into a drawing: its points fitted into the
// drawing space or scaled, rounded and merged, its lines given attributes of
// the drawing's palette, the settings of a new drawing from the template.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "files/drawing_file.h"
#include "formats/model_lines.h"

namespace korvane {

struct ImportScale {
  // Points multiplied by this and rounded; without it the model is fitted:
  // centred on the origin and sized so that, from every viewpoint, it shows
  // whole in the template's window, within the drawing space.
  std::optional<double> factor;
};

struct ImportCounts {
  int lines = 0;          // in the drawing
  int points = 0;         // distinct points of the drawing
  int mergedPoints = 0;   // distinct points of the model that rounded onto another
  int zeroLength = 0;     // lines dropped because both ends rounded to one point
  int duplicates = 0;     // lines dropped because an earlier line joins the same two points
};

struct ImportedDrawing {
  DrawingRecord record;
  ImportCounts counts;
};

// More lines than a drawing holds (each line keeps two points of its own).
struct TooManyLines {
  int lines;
};
// A scaled point outside the drawing space.
struct OutsideSpace {
  ModelPoint point;  // as the model gives it
};

using ImportOutcome = std::variant<ImportedDrawing, TooManyLines, OutsideSpace>;

// Each line's attribute: the one its name stands for (a file this program
// wrote), else the one nearest its colour, else the template's line colour.
ImportOutcome ImportModel(const std::vector<ModelLine>& lines, const DrawingHeader& templateHeader,
                          const ImportScale& scale);

}  // namespace korvane
