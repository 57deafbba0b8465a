#pragma once
// AutoCAD's drawing exchange format, ASCII, as bytes and back.
//
// Written: release 12 (AC1009): a HEADER with $ACADVER, $EXTMIN and $EXTMAX;
// TABLES with the linetypes (CONTINUOUS and one per dash pattern used: the
// standard name of a pattern of kStandardLinetypes, else DASH- and the
// pattern in hex) and the layers (0, and one per attribute
// used, named for it, in the DXF colour nearest to the attribute's); then
// one 3D LINE per line, on its attribute's layer in its linetype; EOF.
// Coordinates are the ones the status panel shows, Z upwards as CAD programs
// have it: DXF X = x, Y = -z, Z = y, each exactly as stored.
//
// Read (release 12 and later), every entity with edges: LINE; LWPOLYLINE
// and POLYLINE (2D and 3D, open and closed, bulges as arcs; polyface and
// polygon meshes by their visible edges); ARC, CIRCLE, ELLIPSE and SPLINE
// as curves; the edges of 3DFACE, SOLID, TRACE and MESH; INSERT and
// MINSERT as their blocks' entities, placed, nested to any depth, and
// DIMENSION as the block of its lines. A 2D entity is placed by its Object
// Coordinate System. Each line's layer, its
// colour (index or true colour; its own, its layer's or its block's) and
// its linetype as a dash pattern of 16 steps. Paper space and layers that
// are off or frozen are passed over, and so is every other kind of
// entity, each counted in what the model says was not imported.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange_formats/format_error.h"
#include "exchange_formats/model_curves.h"
#include "exchange_formats/model_lines.h"

namespace korvane {

// The drawing units of one step of a dash pattern in a written linetype.
inline constexpr int kDxfDashStep = 10;

// The common looks of a dashed line under the names CAD programs know
// them by (and some draw by the name alone): written for their pattern, and
// read as their pattern whatever lengths the file gives them, so that a
// drawing's own DXF comes back with its patterns exact.
struct StandardLinetype {
  const char* name;
  std::uint16_t pattern;
};
inline constexpr StandardLinetype kStandardLinetypes[] = {
    {"DASHED", 0xF0F0}, {"HIDDEN", 0xCCCC}, {"CENTER", 0xFFCC}, {"DOT", 0xAAAA}, {"DASHDOT", 0xFF18},
};

// The linetype a dash pattern is written in: CONTINUOUS, a standard name, or DASH-xxxx.
std::string LinetypeName(std::uint16_t style);

std::string EncodeDxf(const std::vector<DrawnLine>& lines, const AttributeColours& colours);

struct DxfModel {
  ModelShapes shapes;  // in the drawing's axes
  // What was not imported, as it is said: each kind of entity by its
  // count, the most first, then those passed over for where they are
  // ("on layers that are off", "in paper space").
  std::vector<std::pair<std::string, int>> notImported;
};

// A file of control bytes is not a DXF file; a binary DXF, group codes or
// coordinates that are not numbers are malformed; a file that ends inside
// a section or without the value of its last group ends early; a block
// that inserts itself is malformed; more lines than merging could bring
// within a drawing, or a point placed beyond any number, is too large.
// Points come back in the drawing's axes (x = X, y = Z, z = -Y).
Parsed<DxfModel> DecodeDxf(std::string_view bytes);

// A point of a DXF in the drawing's axes, and a point of the drawing in the
// file's own, as messages name it.
ModelPoint DxfToDrawing(const ModelPoint& p);
ModelPoint DrawingToDxf(const ModelPoint& p);

// "531 MTEXT, 174 HATCH, 12 on layers that are off".
std::string NotImportedWords(const std::vector<std::pair<std::string, int>>& notImported);

// The 16-step dash pattern of a linetype's elements (dashes positive, gaps
// negative, dots 0): each step takes the element its middle falls in. A
// linetype without length is solid.
std::uint16_t DashPatternOf(const std::vector<double>& elements);

}  // namespace korvane
