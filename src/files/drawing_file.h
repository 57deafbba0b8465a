#pragma once
// The drawing file NAME.KVN in the drawing directory: the view and drawing
// settings, the lines with their points and attributes, the auxiliary rows
// and the two name tables, field by field. 16-bit integers and 4-byte reals
// are little-endian; a string is a 16-bit length and that many bytes.
//
//   tag length, tag ("VER5-0"; a template file has "TEMPLATE-V5")
//   the header fields of DrawingHeader, in its order (110 bytes)
//   L, then L line records: lineEnds(k, 1..2), lineAttrs(k, 1..5)
//   P, then P points: x, y, z
//   A, then A auxiliary rows of six integers
//   the 100 strings of nameGrid (second index fastest), the 20 of nameList
//
// A template file ends after L, which is 0.
#include <array>
#include <cstdint>
#include <string>

#include "platform/dos_files.h"
#include "workspace/program.h"

namespace korvane {

inline constexpr const char* kDrawingTag = "VER5-0";
inline constexpr const char* kTemplateTag = "TEMPLATE-V5";
inline constexpr const char* kDrawingExtension = ".KVN";

// The header after the tag and before the line count, in file order.
struct DrawingHeader {
  float windowX1 = 0, windowY1 = 0, windowX2 = 0, windowY2 = 0;
  std::int16_t backgroundColour = 0;
  std::int16_t axesShown = 0;
  std::int16_t reserved = 0;  // 0 in a drawing file, 1 in a template; ignored when read
  std::int16_t slot12 = 0, slot13 = 0, slot14 = 0, slot42 = 0;
  std::array<std::int16_t, 15> paletteMap{};  // entries 1..15
  Point3 anchor;
  Point3 position;
  std::int16_t lineColour = 0;
  std::int16_t keyPlane = 0;
  std::int16_t turnAngle = 0;
  std::int16_t tipAngle = 0;
  std::int16_t degreeStep = 0;
  std::int16_t unitStep = 0;
  std::int16_t zoomLevel = 0;
  std::int16_t hasImage = 0;
  std::int16_t moveUnit = 0;
  float scaleFactor = 0;
  std::int16_t lineStyle = 0;
  std::array<std::int16_t, 4> reservedFour{};  // each written as 2; ignored when read
  std::int16_t slot45 = 0;
  std::int16_t keptSetting = 0;
  std::int16_t groupNumber = 0;
};

// The header fields, each by itself in file order.
void WriteHeader(platform::DosFile& file, const DrawingHeader& header);

// The header as a save writes it: the program's current values, the
// reserved words 0 and 2. After a header-only load slots 13 and 14 of the
// file are in program.loaded, not in the state table.
DrawingHeader HeaderOf(const Program& program);

enum class LoadResult { Loaded, Refused };

// Reads a drawing or template file into the program's tables: the header into
// the state table, view table, palette map, cursor, zoom level and kept
// setting (slots 13 and 14, and L, P and A, into program.loaded), then for a
// drawing the lines, points, rows and names. With `headerOnly` it stops after
// the header. The tag read becomes the session's file tag.
//
// A foreign tag is refused on row 1 with a key wait; the screen is then
// cleared and the caller ends the program. A damaged file fails as a
// ProgramError marked as a load failure, before any index could leave a
// table: counts outside the tables, line ends outside the points read and
// strings running past the end are IndexOutOfRange, a file that ends early
// ReadPastEnd, a window without width or height or with a corner that is not
// a number InvalidArgument.
LoadResult LoadDrawing(Program& program, const std::string& dosPath, bool headerOnly);

// The settings after every full load: range checks, the mode's colours and
// palette, an empty drawing for a file without lines, the counters, the view
// coefficients, the repaint and the per-session slots.
void ApplyLoadedSettings(Program& program);

// directory + "\" + name + ".KVN"; a two-character directory is a drive and
// takes no separator.
std::string BuildSavePath(const std::string& directory, const std::string& name);

// Writes the drawing under the drawing directory and name, with "Saving: "
// and then "NAME has been saved." on row 1 and a key wait. The new file
// takes the old one's place only when complete, so a failed save leaves the
// old file as it was; the failure goes to the error handler.
void SaveDrawing(Program& program);

}  // namespace korvane
