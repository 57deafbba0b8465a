#pragma once
// The curves of a model (arcs, circles, ellipses and splines of a DXF), kept
// as curves until the model is made a drawing, where each is divided into
// straight chords as fine as the model's size asks and the drawing's lines
// allow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "exchange_formats/model_lines.h"

namespace korvane {

// centre + u cos t + v sin t for t from `start` through `start + sweep`
// (radians; a whole turn is 2 pi): a circle, an ellipse or a part of one,
// and what any affine placing makes of them.
struct ModelArc {
  ModelPoint centre, u, v;
  double start = 0, sweep = 0;
};

// A non-uniform rational B-spline: degree, control points with their
// weights (all 1 when empty) and knots (control points + degree + 1 of
// them, not falling). A spline given by its fit points alone is `fit`,
// its chords the straight lines through them.
struct ModelSpline {
  int degree = 3;
  std::vector<ModelPoint> control;
  std::vector<double> weights;
  std::vector<double> knots;
  std::vector<ModelPoint> fit;
};

struct ModelCurve {
  std::variant<ModelArc, ModelSpline> shape;
  SharedName colourName;
  std::optional<Rgb> colour;
  std::uint16_t style = 0xFFFF;
  std::size_t after = 0;  // the lines of the model before it, so that its chords keep the file's order
};

// A model's straight lines and its curves.
struct ModelShapes {
  std::vector<ModelLine> lines;
  std::vector<ModelCurve> curves;
};

// How finely curves are divided: the chord's greatest distance from the
// curve, and the most chords a whole turn of a circle may take.
struct Division {
  double tolerance = 0;
  int mostPerTurn = 64;
};

// The chords of a whole circle at the finest and the coarsest: a drawing
// with more curves than its lines allow at the finest takes each next
// division in turn, down to the coarsest, before it is refused.
inline constexpr int kChordDivisions[] = {64, 48, 32, 24, 16, 12, 8};
inline constexpr int kLeastChordsPerTurn = 8;
// Of the model's size (the longest side of the box around it), the chord's
// greatest distance from its curve.
inline constexpr double kChordTolerance = 1.0 / 1000;

// The chords a curve takes at a division, counted without making them.
std::size_t ChordCount(const ModelCurve& curve, const Division& division);
// The curve's chords, added to `lines` in the curve's look.
void AppendChords(const ModelCurve& curve, const Division& division, std::vector<ModelLine>& lines);
// The box around every line and curve (a curve's taken wide enough for all
// of it); nothing for a model of neither.
std::optional<std::pair<ModelPoint, ModelPoint>> BoxAround(const ModelShapes& shapes);
// A whole turn, and so a circle or an ellipse closed on itself.
bool IsWholeTurn(const ModelCurve& curve);

}  // namespace korvane
