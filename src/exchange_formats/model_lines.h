#pragma once
// The lines of a drawing as the writers of other formats take them, and the
// lines of a model as their readers give them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange_formats/colours.h"
#include "native_formats/drawing_file.h"
#include "program_state/drawing_database.h"

namespace korvane {

// A drawing's line: its two end points as stored, its attribute and its dash
// pattern (bit 15 first; 0xFFFF solid).
struct DrawnLine {
  Point3 a, b;
  int colour = 0;
  std::uint16_t style = 0xFFFF;
};

// The lines of a drawing record read to its end, in file order.
std::vector<DrawnLine> DrawnLinesOf(const DrawingRecord& record);

// A point of a model from outside, in its own units.
struct ModelPoint {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const ModelPoint&, const ModelPoint&) = default;
};

// The name of a material or layer, kept once however many lines carry it:
// a model of thousands of lines names a few, and a copy on every line lets
// one long name fill the memory.
class SharedName {
 public:
  SharedName() = default;
  SharedName(std::string name) : text_(std::make_shared<const std::string>(std::move(name))) {}
  SharedName(const char* name) : SharedName(std::string(name)) {}
  const std::string& Text() const;
  friend bool operator==(const SharedName& a, const SharedName& b) { return a.Text() == b.Text(); }

 private:
  std::shared_ptr<const std::string> text_;
};

// The lines a reader gives at most. A drawing holds kFullAt; a model may
// give each edge twice (faces that share it) and merging folds many more
// onto one (a fine mesh fitted into the drawing space), so a reader takes
// some times more before it stops with "more lines than a drawing holds".
inline constexpr int kModelLinesMost = 32 * kFullAt;
// The points an OBJ reader keeps at most: two for each line it may give.
inline constexpr int kModelPointsMost = 2 * kModelLinesMost;
inline constexpr const char* kTooManyModelLines = "more lines than a drawing holds";

// A line of a model, with what the file says of its colour: the name of its
// material or layer, and its colour when the file gives one. Which attribute
// that becomes is the drawing's business (model_import.h).
struct ModelLine {
  ModelPoint a, b;
  SharedName colourName;
  std::optional<Rgb> colour;
  std::uint16_t style = 0xFFFF;
};

// The name this program gives the material or layer of attribute a:
// "colour-a" (a DXF layer takes it in capitals). A file written by this
// program names its attributes so, and reading it back takes the attribute
// from the name, since several attributes may share one outside colour.
std::string AttributeName(int attribute);
// The attribute a name of that form stands for, in either case; none for any other name.
std::optional<int> AttributeOfName(const std::string& name);

}  // namespace korvane
