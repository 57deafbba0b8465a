#pragma once
// The one parallel projection of the drawing screen: the model turned about
// its vertical axis by the turn angle, then tipped about the screen's
// horizontal axis by the tip angle, and the drawing window it is seen through.
#include <algorithm>
#include <cstdint>

#include "pc/number_format.h"
#include "program_state/program.h"

namespace korvane {

// m11..m33 of the view table from turn and tip angles in degrees. Each
// coefficient is a 32-bit real, and the later ones use the stored earlier ones.
void ComputeViewCoefficients(ViewTable& table, int turnAngle, int tipAngle);
inline void ComputeViewCoefficients(Program& program) {
  ComputeViewCoefficients(program.view.table, program.state(slot::turnAngle), program.state(slot::tipAngle));
}

// (x, y, z) to (screen x, screen y, depth): sums wider than 32 bits, rounded
// halves to even. The coefficients are read from the table once, so that a
// drawing's thousands of points cost only their arithmetic.
class Projector {
 public:
  explicit Projector(const ViewTable& table);
  Point3 operator()(int x, int y, int z) const {
    const double X = x, Y = y, Z = z;
    return {Rounded(X * m11_ + Z * m13_), Rounded(X * m21_ + Y * m22_ + Z * m23_),
            Rounded(X * m31_ + Y * m32_ + Z * m33_)};
  }
  // `count` records of (x, y, z) into records of (screen x, screen y,
  // depth), each as one point alone is projected.
  void ProjectAll(const int16_t* from, int16_t* to, int count) const;

 private:
  // Within the 3D-Space every result fits 16 bits; a wild value from a file
  // is held at the limits. Every coefficient is a sine, a cosine or a product
  // of them, so a sum stays below 2^17 in size, well inside the rounding's
  // range, and holding the whole number at the limits is the same as holding
  // the sum there first: integer compares, no branches.
  static int16_t Rounded(double v) {
    return int16_t(std::clamp<int64_t>(platform::RoundSmallHalfEven(v), -32768, 32767));
  }

  double m11_, m13_, m21_, m22_, m23_, m31_, m32_, m33_;
};
inline Point3 Project(const ViewTable& table, int x, int y, int z) { return Projector(table)(x, y, z); }

// The drawing area as the viewport and the window x1..x2, y1 * aspect..y2 * aspect,
// from the view table's window or from the drawing screen's copy of it.
enum class WindowSource { ViewTable, WindowCopy };
void SetDrawingWindow(platform::Display& screen, const StateTable& state, const ViewState& view, WindowSource source);

// The drawing screen's copy of the window taken from the view table: after a
// load, at an editing command's start and after each pan and zoom.
void TakeWindowCopy(ViewState& view);

// Projects the three space axes into spaceAxesScreen.
void ProjectSpaceAxes(ViewState& view);

// screenPoints of point n, from points.
inline void ProjectPoint(DrawingDatabase& d, const Projector& project, int n) {
  const Point3 p = project(d.points(n, 1), d.points(n, 2), d.points(n, 3));
  d.screenPoints(n, 1) = p.x;
  d.screenPoints(n, 2) = p.y;
  d.screenPoints(n, 3) = p.z;
}

// screenPoints of every point in use, from points: both ends of every line among them.
void RebuildProjections(DrawingDatabase& drawing, const ViewTable& table);

// The cursor and its anchor projected.
void ProjectCursor(GraphicsCursor& cursor, const ViewTable& table);

// The views that need no choosing: the viewpoint last chosen with XYZ VP
// (or opened with the drawing), and the model seen from its left side (turn
// 270), its right side (turn 90), from above (tip 90) and from the front.
enum class PresetView : uint8_t { Saved, LeftSide, RightSide, Top, Front };

// The preset's angles put in the turn and tip slots; nothing is drawn. The
// drawing screen's keys and the export's --view both take their angles here.
void TakePresetAngles(StateTable& state, PresetView preset);

// Takes the preset's angles, rebuilds the projection and repaints the drawing;
// the saved viewpoint stays as it is.
void SetPresetView(Program& program, PresetView preset);

}  // namespace korvane
