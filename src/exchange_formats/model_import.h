#pragma once
// A model from outside made into a drawing: its points fitted into the
// drawing space or scaled, rounded and merged, its lines given attributes of
// the drawing's palette, the settings of a new drawing from the template.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "exchange_formats/model_curves.h"
#include "exchange_formats/model_lines.h"
#include "native_formats/drawing_file.h"

namespace korvane {

struct ImportScale {
  // Points multiplied by this and rounded; without it the model is fitted:
  // centred where the template's viewpoint sees its window's centre and
  // sized so that, from every viewpoint, it shows whole in that window,
  // within the drawing space.
  std::optional<double> factor;
};

struct ImportCounts {
  int lines = 0;         // in the drawing
  int points = 0;        // distinct points of the drawing
  int mergedPoints = 0;  // distinct points of the model that rounded onto another
  int zeroLength = 0;    // lines dropped because both ends rounded to one point
  int duplicates = 0;    // lines dropped because an earlier line joins the same two points
  // Of a model with curves: its whole circles and ellipses, the fewest and
  // the most chords one took, and whether the curves were divided more
  // coarsely than the model's size asks, to stay within the drawing's lines.
  int circles = 0;
  int leastChords = 0, mostChords = 0;
  int curves = 0;
  bool coarsened = false;
};

struct ImportedDrawing {
  DrawingRecord record;
  ImportCounts counts;
  // What the reader passed over, as DxfModel has it.
  std::vector<std::pair<std::string, int>> notImported;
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

// The same of a model with curves: each divided into chords within
// kChordTolerance of the model's size, at the finest division whose lines
// a drawing holds, down to the coarsest before the model is refused.
ImportOutcome ImportModel(const ModelShapes& shapes, const DrawingHeader& templateHeader, const ImportScale& scale);

}  // namespace korvane
