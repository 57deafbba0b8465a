#pragma once
// AutoCAD's drawing exchange format, ASCII, as bytes and back.
//
// Written: release 12 (AC1009): a HEADER with $ACADVER, $EXTMIN and $EXTMAX;
// TABLES with the linetypes (CONTINUOUS and one per dash pattern used, named
// DASH- and the pattern in hex) and the layers (0, and one per attribute
// used, named for it, in the DXF colour nearest to the attribute's); then
// one 3D LINE per line, on its attribute's layer in its linetype; EOF.
// Coordinates are the ones the status panel shows, Z upwards as CAD programs
// have it: DXF X = x, Y = -z, Z = y, each exactly as stored.
//
// Read (release 12 and later): LINE, POLYLINE (2D and 3D, open and closed,
// with its VERTEX records), LWPOLYLINE and the edges of 3DFACE that are not
// marked invisible; each line's layer, its colour (index or true colour, by
// layer or its own) and its linetype as a dash pattern of 16 steps.
// Other entities are passed over.
#include <string>
#include <string_view>
#include <vector>

#include "formats/format_error.h"
#include "formats/model_lines.h"

namespace korvane {

// The drawing units of one step of a dash pattern in a written linetype.
inline constexpr int kDxfDashStep = 10;

std::string EncodeDxf(const std::vector<DrawnLine>& lines, const AttributeColours& colours);

// A file that is binary, whose group codes are not numbers, or whose
// coordinates are not numbers is malformed; one that ends inside a section
// or without the value of its last group ends early. Points come back in
// the drawing's axes (x = X, y = Z, z = -Y).
Parsed<std::vector<ModelLine>> DecodeDxf(std::string_view bytes);

// The 16-step dash pattern of a linetype's elements (dashes positive, gaps
// negative, dots 0): each step takes the element its middle falls in. A
// linetype without length is solid.
std::uint16_t DashPatternOf(const std::vector<double>& elements);

}  // namespace korvane
