#pragma once
// Wavefront OBJ and its material library, as bytes and back.
//
// Written: one "v x y z" per distinct point, as stored (y upwards, as OBJ
// readers expect), then the lines in drawing order, one "l a b" each (some
// readers keep only the first segment of a longer "l"), with a "usemtl" where
// the attribute changes. The material library holds one material per
// attribute used, named for it, its "Kd" the attribute's colour.
//
// Read: "v" with or without w (and the vertex colours some writers add),
// "l" of two or more points (each pair in turn one line), the edges of "f"
// faces, negative indices counting back from the last vertex, "usemtl",
// "mtllib", comments and lines continued with "\"; everything else
// (texture and normal indices, groups, smoothing) is passed over.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange_formats/format_error.h"
#include "exchange_formats/model_lines.h"

namespace korvane {

struct ObjFiles {
  std::string obj;
  std::string mtl;
};

// `mtlName` is the name the OBJ gives its material library; without one
// the OBJ names none (the materials are still named).
ObjFiles EncodeObj(const std::vector<DrawnLine>& lines, const AttributeColours& colours, const std::string& mtlName,
                   const std::string& title);

// The name of the material library beside an OBJ of that stem: blanks and
// control characters made "_", since "mtllib" names its files in words.
std::string MaterialLibraryName(const std::string& stem);

// The material libraries an OBJ may name; "mtllib" lines past them are passed over.
inline constexpr std::size_t kMostMaterialLibraries = 16;

struct ObjModel {
  std::vector<ModelLine> lines;       // colourName is the material; colour is left for the library
  std::vector<std::string> mtlFiles;  // as "mtllib" names them, in order
  std::size_t vertices = 0;
};

// A file that is not text in UTF-8 or ASCII is not an OBJ file; a reference
// to a vertex the file has not given (also 0) is out of range, a number that
// cannot be read or an element with too few points malformed; more lines
// or points than merging could bring within a drawing is too large. The
// message names the line.
Parsed<ObjModel> DecodeObj(std::string_view bytes);

// The "Kd" of each "newmtl" of a material library, 0..1 held to 0..255.
Parsed<std::map<std::string, Rgb>> DecodeMtl(std::string_view bytes);

}  // namespace korvane
