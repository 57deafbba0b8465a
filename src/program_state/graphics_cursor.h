#pragma once
// The 3D point the user works at, the anchor of the line being drawn, their
// projections, and the bookkeeping of the cross that marks it on screen.
#include <cstdint>

namespace korvane {

// The 3D-Space: every coordinate within -7000..7000.
inline constexpr int kSpaceLimit = 7000;

// A world point (x left-right, y height, z depth) or a projected one
// (screen x, screen y, depth).
struct Point3 {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;

  friend bool operator==(const Point3&, const Point3&) = default;
};

struct GraphicsCursor {
  Point3 position;        // world position of the cursor; stored in the drawing file
  Point3 anchor;          // world start of the line being drawn; stored in the drawing file
  Point3 screenPosition;  // projection of position
  Point3 anchorScreen;    // projection of anchor
  int crossVisible = 0;   // 1 when the cross was drawn as two bars, 0 when too near an edge
  int crossColumn = 0;    // pixel column of the cross centre from the drawing area's left
  int crossRow = 0;       // pixel row of the cross centre from the drawing area's top
  int crossLeft = 0;      // where the horizontal bar was placed: crossColumn - 5
  int crossTop = 0;       // where the vertical bar was placed: crossRow - arm reach
};

}  // namespace korvane
