#pragma once
// The drawing file NAME.KVN in the drawing directory, as bytes and back:
//
//   tag length, tag ("VER5-0"; a template file has "TEMPLATE-V5")
//   the header fields (drawing_header.h), 110 bytes
//   L, then L line records: lineEnds(k, 1..2), lineAttrs(k, 1..5)
//   P, then P points: x, y, z
//   A, then A auxiliary rows of six integers
//   the 100 strings of nameGrid (second index fastest), the 20 of nameList
//
// A template file ends after L, which is 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native_formats/decode_error.h"
#include "native_formats/drawing_header.h"
#include "pc/dos_files.h"
#include "program_state/drawing_database.h"

namespace korvane {

inline constexpr const char* kDrawingTag = "VER5-0";
inline constexpr const char* kTemplateTag = "TEMPLATE-V5";
// The tags a drawing or template file may start with; any other is incompatible.
inline constexpr std::array<std::string_view, 2> kKnownTags = {kDrawingTag, kTemplateTag};
inline constexpr const char* kDrawingExtension = ".KVN";

struct LineRecord {
  std::array<std::int16_t, kLineEndFields> ends{};    // first and second point
  std::array<std::int16_t, kLineAttrFields> attrs{};  // colour, style word, three reserved
  friend bool operator==(const LineRecord&, const LineRecord&) = default;
};
using AuxRowRecord = std::array<std::int16_t, kAuxRowFields>;

// What a drawing file holds after its line count.
struct DrawingBody {
  std::vector<LineRecord> lines;
  std::vector<Point3> points;
  std::vector<AuxRowRecord> auxRows;
  Table2<std::string, 10, 10> nameGrid;
  Table2<std::string, 2, 10> nameList;
  friend bool operator==(const DrawingBody&, const DrawingBody&) = default;
};

struct DrawingRecord {
  std::string tag = kDrawingTag;
  DrawingHeader header;
  // L as the file gives it: the lines of the body; 0 for a template, and
  // when the read stopped after the header.
  std::int16_t lineCount = 0;
  std::optional<DrawingBody> body;  // a drawing file's, when read to the end
  // The file's window had a corner that is not a number or no width or
  // height, so that nothing could be drawn in it: the header holds the
  // default window instead.
  bool windowReset = false;
  friend bool operator==(const DrawingRecord&, const DrawingRecord&) = default;
};

enum class DrawingExtent { Header, Whole };

// The longest drawing file there can be: every table full, every name as long
// as its length field allows.
inline constexpr std::uint64_t kMaxDrawingFileBytes =
    2 + 11 + HeaderBytes() + 2 + kLineCapacity * 2 * (kLineEndFields + kLineAttrFields) + 2 +
    kPointCapacity * 2 * kPointFields + 2 + kAuxRowCapacity * 2 * kAuxRowFields + 120 * (2 + 32767);

class ByteReader;
// The tag length and the tag at the start of a file, when it is one of the
// known tags; any other is a DecodeError of DecodeFault::IncompatibleTag.
// Only the known tags' lengths are read on, so no other length asks for memory.
std::string ReadKnownTag(ByteReader& in);

// The record of a drawing or template file, up to the header or to the end.
// A tag other than the two is incompatible (only tag lengths 6 and 11 are
// read on). Counts outside the tables, a line end outside the points read
// and a negative string length are out of range; a file that ends inside a
// field or a name is an early end; the bytes after the last name are never
// read. Two header values the program cannot use are mended and the rest
// taken as stored: a window that cannot be drawn becomes the default window
// (windowReset), and a hasImage other than 0 or 1 is 1, so that the lines the
// file holds are drawn. A template (any file with the template tag) has no
// lines whatever it says: it ends after its line count, which is read but
// taken as 0, and its hasImage is 0.
Decoded<DrawingRecord> DecodeDrawing(std::string_view bytes, DrawingExtent extent);

// The bytes of a record: for a record with a body, L is the number of its
// lines; without one the file ends after lineCount.
std::string EncodeDrawing(const DrawingRecord& record);

// Decodes the file at `dosPath`; the disk's own failures are ProgramErrors.
Decoded<DrawingRecord> ReadDrawingFile(platform::DosFiles& files, std::string_view dosPath, DrawingExtent extent);

// directory + "\" + name + ".KVN"; a two-character directory is a drive and
// takes no separator.
std::string BuildSavePath(const std::string& directory, const std::string& name);

}  // namespace korvane
