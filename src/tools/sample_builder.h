#pragma once
// What a sample drawing is made of: lines between points of the 3D-Space,
// each with an attribute of the standard palette and a dash pattern, built
// from a few shapes, and the drawing record they become, seen through a
// window fitted around them for the viewpoint the sample is shown from.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "native_formats/drawing_file.h"

namespace korvane::samples {

// The attributes of the standard palette by the colour EGA shows them in.
enum Colour : std::int16_t {
  kBlue = 1,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

// Dash patterns as the line's style word holds them: bit 15 is the first pixel.
namespace style {
inline constexpr std::int16_t kSolid = -1;                     // 0xFFFF
inline constexpr std::int16_t kDashed = std::int16_t(0xF0F0);  // four on, four off
inline constexpr std::int16_t kLongDash = std::int16_t(0xFF00);
inline constexpr std::int16_t kDotted = std::int16_t(0xAAAA);
inline constexpr std::int16_t kDashDot = std::int16_t(0xFF18);
}  // namespace style

// A point in drawing units before it is rounded into the 3D-Space:
// x left to right, y height, z depth.
struct Vec {
  double x = 0, y = 0, z = 0;
  friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
};
double Length(Vec v);
Vec Unit(Vec v);
Vec Cross(Vec a, Vec b);

// How a sample is shown when it is opened.
struct SampleView {
  std::int16_t turnAngle = 30;
  std::int16_t tipAngle = 20;
  std::int16_t backgroundColour = 0;
  // Palette entries that differ from the standard palette: attribute, colour number.
  std::vector<std::array<std::int16_t, 2>> paletteChanges;
};

class SampleBuilder {
 public:
  // One line with its own two points, as every line of a drawing owns them.
  // A point outside the 3D-Space, or a drawing past its capacity, is a fault
  // of the sample and throws std::logic_error.
  void Line(Vec a, Vec b, Colour colour, std::int16_t style = style::kSolid);
  // Lines from each point to the next, and back to the first when `closed`.
  void Path(std::span<const Vec> points, bool closed, Colour colour, std::int16_t style = style::kSolid);
  // A circle of `segments` lines about `centre` in the plane of the unit
  // vectors u and v.
  void Circle(Vec centre, Vec u, Vec v, double radius, int segments, Colour colour, std::int16_t style = style::kSolid);
  // The twelve edges of a box given by two opposite corners, its sides parallel to the axes.
  void Box(Vec low, Vec high, Colour colour, std::int16_t style = style::kSolid);
  // A sphere's polyhedron: the icosahedron, its faces cut into four
  // `divisions` times and the new corners put out on the sphere.
  void Geodesic(Vec centre, double radius, int divisions, Colour colour, std::int16_t style = style::kSolid);

  int LineCount() const { return int(lines_.size()); }

  // The drawing: the lines and the window that shows them whole from the
  // view's angles in every display system, at the smallest zoom level that
  // holds them. Throws std::logic_error when even the widest level cannot.
  DrawingRecord Record(const SampleView& view) const;

 private:
  std::vector<LineRecord> lines_;
  std::vector<Point3> points_;
};

}  // namespace korvane::samples
