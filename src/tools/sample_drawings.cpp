#include "tools/sample_drawings.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tools/sample_builder.h"

namespace korvane::samples {
namespace {

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A rectangle upright in the plane z = const, from (x1, y1) to (x2, y2).
void FrontRectangle(SampleBuilder& b, double x1, double y1, double x2, double y2, double z, Colour colour,
                    std::int16_t style = style::kSolid) {
  const Vec corners[] = {{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}};
  b.Path(corners, true, colour, style);
}

// The same in the plane x = const, from (z1, y1) to (z2, y2).
void SideRectangle(SampleBuilder& b, double z1, double y1, double z2, double y2, double x, Colour colour,
                   std::int16_t style = style::kSolid) {
  const Vec corners[] = {{x, y1, z1}, {x, y1, z2}, {x, y2, z2}, {x, y2, z1}};
  b.Path(corners, true, colour, style);
}

// A house with a gabled roof, its door and windows, a chimney and a fenced garden.
void House(SampleBuilder& b) {
  constexpr double w = 1500, d = 1000, wall = 1400, ridge = 2300;
  constexpr double slope = (ridge - wall) / d;
  const auto roofAt = [&](double z) { return ridge - slope * std::abs(z); };

  b.Box({-w, 0, -d}, {w, wall, d}, kWhite);
  for (const double x : {-w, w}) {
    b.Line({x, wall, -d}, {x, ridge, 0}, kWhite);
    b.Line({x, wall, d}, {x, ridge, 0}, kWhite);
  }
  // The roof reaches past the walls on every side.
  constexpr double ox = w + 200, oz = d + 200;
  b.Line({-ox, ridge, 0}, {ox, ridge, 0}, kLightRed);
  for (const double z : {-oz, oz}) {
    b.Line({-ox, roofAt(z), z}, {ox, roofAt(z), z}, kLightRed);
    b.Line({-ox, ridge, 0}, {-ox, roofAt(z), z}, kLightRed);
    b.Line({ox, ridge, 0}, {ox, roofAt(z), z}, kLightRed);
    for (int row = 1; row <= 4; ++row) {
      const double zr = z * row / 5;
      b.Line({-ox, roofAt(zr), zr}, {ox, roofAt(zr), zr}, kRed, style::kDotted);
    }
  }
  // The door, and the windows with their bars, front and back and in the gables.
  const Vec door[] = {{-250, 0, d}, {-250, 950, d}, {250, 950, d}, {250, 0, d}};
  b.Path(door, false, kBrown);
  for (const double z : {-d, d}) {
    for (const double side : {-1.0, 1.0}) {
      const double x1 = side * 650, x2 = side * 1150;
      FrontRectangle(b, x1, 550, x2, 1050, z, kLightCyan);
      b.Line({(x1 + x2) / 2, 550, z}, {(x1 + x2) / 2, 1050, z}, kCyan);
      b.Line({x1, 800, z}, {x2, 800, z}, kCyan);
    }
  }
  for (const double x : {-w, w}) {
    SideRectangle(b, -350, 550, 350, 1050, x, kLightCyan);
    b.Line({x, 800, -350}, {x, 800, 350}, kCyan);
    b.Circle({x, 1830, 0}, {0, 0, 1}, {0, 1, 0}, 170, 12, kYellow);
  }
  // The chimney stands on the back of the roof.
  constexpr double cx1 = 600, cx2 = 900, cz1 = -650, cz2 = -350, top = 2850;
  for (const double x : {cx1, cx2}) {
    for (const double z : {cz1, cz2}) b.Line({x, roofAt(z), z}, {x, top, z}, kRed);
    b.Line({x, roofAt(cz1), cz1}, {x, roofAt(cz2), cz2}, kRed);
  }
  for (const double z : {cz1, cz2}) b.Line({cx1, roofAt(z), z}, {cx2, roofAt(z), z}, kRed);
  b.Line({cx1, top, cz1}, {cx2, top, cz1}, kRed);
  b.Line({cx1, top, cz1}, {cx1, top, cz2}, kRed);
  b.Line({cx2, top, cz1}, {cx2, top, cz2}, kRed);
  b.Line({cx1, top, cz2}, {cx2, top, cz2}, kRed);
  // The garden: a path from the door to the gate, and the fence round it.
  constexpr double gx = 1900, gBack = -1500, gFront = 1800;
  for (const double x : {-250.0, 250.0}) b.Line({x, 0, d}, {x, 0, gFront}, kYellow, style::kDashed);
  const Vec fence[] = {{-250, 0, gFront}, {-gx, 0, gFront}, {-gx, 0, gBack},
                       {gx, 0, gBack},    {gx, 0, gFront},  {250, 0, gFront}};
  b.Path(fence, false, kGreen, style::kDashed);
}

// A steel truss bridge of eight panels on two abutments over a river.
void Bridge(SampleBuilder& b) {
  constexpr int panels = 8;
  constexpr double panel = 600, end = panels * panel / 2, high = 850, side = 450;
  const auto node = [&](int i) { return -end + i * panel; };
  for (const double z : {-side, side}) {
    for (int i = 0; i < panels; ++i) b.Line({node(i), 0, z}, {node(i + 1), 0, z}, kRed);
    for (int i = 1; i < panels - 1; ++i) b.Line({node(i), high, z}, {node(i + 1), high, z}, kRed);
    b.Line({node(0), 0, z}, {node(1), high, z}, kRed);
    b.Line({node(panels), 0, z}, {node(panels - 1), high, z}, kRed);
    for (int i = 1; i < panels; ++i) b.Line({node(i), 0, z}, {node(i), high, z}, kLightRed);
    // The diagonals fall towards the middle of the span.
    for (int i = 1; i < panels - 1; ++i) {
      if (node(i + 1) <= 0)
        b.Line({node(i), high, z}, {node(i + 1), 0, z}, kLightRed);
      else
        b.Line({node(i), 0, z}, {node(i + 1), high, z}, kLightRed);
    }
  }
  for (int i = 1; i < panels; ++i) b.Line({node(i), high, -side}, {node(i), high, side}, kRed);
  for (int i = 1; i < panels - 1; ++i) {
    b.Line({node(i), high, -side}, {node(i + 1), high, side}, kYellow, style::kDashed);
    b.Line({node(i), high, side}, {node(i + 1), high, -side}, kYellow, style::kDashed);
  }
  for (int i = 0; i <= panels; ++i) b.Line({node(i), 0, -side}, {node(i), 0, side}, kLightGrey);
  for (const double z : {-150.0, 150.0}) b.Line({-end, 0, z}, {end, 0, z}, kLightGrey, style::kDotted);
  // The abutments and the river between them.
  constexpr double water = -700;
  b.Box({-end - 250, -1000, -650}, {-end, 0, 650}, kBrown);
  b.Box({end, -1000, -650}, {end + 250, 0, 650}, kBrown);
  for (const double x : {-end + 100, end - 100}) b.Line({x, water, -1300}, {x, water, 1300}, kGreen);
  for (int k = 0; k < 8; ++k) {
    const double x = -end + 300 + k * 600;
    const Vec wave[] = {
        {x, water, -1200}, {x + 120, water, -600}, {x, water, 0}, {x + 120, water, 600}, {x, water, 1200}};
    b.Path(wave, false, kLightBlue, style::kDashed);
  }
}

// A globe of latitude and longitude lines on its axis, tilted as the earth's, in a stand.
void Globe(SampleBuilder& b) {
  constexpr double r = 1620;
  const double tilt = Radians(23.44);
  const auto tilted = [&](Vec p) {
    return Vec{p.x * std::cos(tilt) - p.y * std::sin(tilt), p.x * std::sin(tilt) + p.y * std::cos(tilt), p.z};
  };
  const auto at = [&](double latitude, double longitude) {
    const double la = Radians(latitude), lo = Radians(longitude);
    return tilted({r * std::cos(la) * std::cos(lo), r * std::sin(la), r * std::cos(la) * std::sin(lo)});
  };
  const auto parallel = [&](double latitude, Colour colour, std::int16_t style) {
    std::vector<Vec> ring;
    for (int k = 0; k < 48; ++k) ring.push_back(at(latitude, k * 7.5));
    b.Path(ring, true, colour, style);
  };
  for (int latitude = -75; latitude <= 75; latitude += 15)
    parallel(latitude, latitude == 0 ? kYellow : kLightBlue, style::kSolid);
  // The tropics and the polar circles.
  for (const double latitude : {-66.56, -23.44, 23.44, 66.56})
    parallel(latitude, std::abs(latitude) < 45 ? kYellow : kWhite, style::kDashed);
  for (int longitude = 0; longitude < 360; longitude += 15) {
    std::vector<Vec> meridian;
    for (int k = 0; k <= 24; ++k) meridian.push_back(at(-90 + k * 7.5, longitude));
    b.Path(meridian, false, longitude == 0 ? kLightGreen : kCyan);
  }
  b.Line(tilted({0, -r - 320, 0}), tilted({0, r + 320, 0}), kWhite, style::kDashDot);
  // The stand: a ring holding both poles, a post and a round foot.
  constexpr double ring = r + 140, foot = -2120;
  b.Circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, ring, 72, kBrown);
  b.Line({0, -ring, 0}, {0, foot, 0}, kBrown);
  b.Circle({0, foot, 0}, {1, 0, 0}, {0, 0, 1}, 720, 36, kBrown);
}

// A coil spring between two plates on four guide rods.
void Spring(SampleBuilder& b) {
  constexpr int turns = 10, steps = 48;
  constexpr double r = 900, low = -1450, high = 1450;
  std::vector<Vec> coil;
  for (int k = 0; k <= turns * steps; ++k) {
    const double a = 2 * std::numbers::pi * k / steps;
    coil.push_back({r * std::cos(a), low + (high - low) * k / (turns * steps), r * std::sin(a)});
  }
  b.Path(coil, false, kLightGreen);
  constexpr double plate = 1300, thick = 150;
  b.Box({-plate, high + 50, -plate}, {plate, high + 50 + thick, plate}, kLightGrey);
  b.Box({-plate, low - 50 - thick, -plate}, {plate, low - 50, plate}, kLightGrey);
  for (const double x : {-1100.0, 1100.0}) {
    for (const double z : {-1100.0, 1100.0}) b.Line({x, low - 50, z}, {x, high + 50, z}, kLightBlue, style::kDashed);
  }
  b.Line({0, low - 550, 0}, {0, high + 550, 0}, kYellow, style::kDashDot);
}

// A molecule of methanol holding a water molecule by a hydrogen bond: the
// atoms as small polyhedra, carbon grey, oxygen red, hydrogen white, each
// bond half in the colour of either atom. One unit is a thousandth of an
// angstrom.
void Molecule(SampleBuilder& b) {
  struct Atom {
    Vec at;
    double radius;
    int divisions;
    Colour colour;
  };
  const Vec c{-715, 0, 0}, o{715, 0, 0};
  std::vector<Atom> atoms = {{c, 380, 1, kLightGrey}, {o, 360, 1, kLightRed}};
  // The three hydrogens of the carbon, at the tetrahedral angle to the C-O
  // bond and staggered against the hydroxyl's, which lies in the plane z = 0.
  for (const double turn : {60.0, 180.0, 300.0}) {
    const double across = std::sqrt(8.0) / 3;
    const Vec away{-1.0 / 3, across * std::cos(Radians(turn)), across * std::sin(Radians(turn))};
    atoms.push_back({c + 1090 * away, 220, 0, kWhite});
  }
  // The hydroxyl hydrogen at 108.5 degrees to the C-O bond.
  const double bend = Radians(180 - 108.5);
  const Vec toH{std::cos(bend), std::sin(bend), 0};
  const Vec h = o + 960 * toH;
  atoms.push_back({h, 220, 0, kWhite});
  // The water, its oxygen 1.9 angstrom beyond that hydrogen, its own two at 104.5 degrees.
  const Vec water = h + 1900 * toH;
  atoms.push_back({water, 360, 1, kLightRed});
  const Vec across = Unit(Cross(toH, {0, 0, 1}));
  const double half = Radians(104.5 / 2);
  for (const double side : {-1.0, 1.0})
    atoms.push_back({water + 960 * (std::cos(half) * toH + (side * std::sin(half)) * across), 220, 0, kWhite});

  // Centred on the origin.
  Vec low = atoms[0].at, high = atoms[0].at;
  for (const Atom& a : atoms) {
    low = {std::min(low.x, a.at.x), std::min(low.y, a.at.y), std::min(low.z, a.at.z)};
    high = {std::max(high.x, a.at.x), std::max(high.y, a.at.y), std::max(high.z, a.at.z)};
  }
  const Vec middle = 0.5 * (low + high);
  for (Atom& a : atoms) a.at = a.at - middle;

  for (const Atom& a : atoms) b.Geodesic(a.at, a.radius, a.divisions, a.colour);
  const auto bond = [&](const Atom& a, const Atom& z, std::int16_t style) {
    const Vec along = Unit(z.at - a.at);
    const Vec from = a.at + a.radius * along, to = z.at - z.radius * along;
    const Vec mid = 0.5 * (from + to);
    if (style == style::kSolid) {
      b.Line(from, mid, a.colour);
      b.Line(mid, to, z.colour);
    } else {
      b.Line(from, to, kLightCyan, style);
    }
  };
  // Atoms in the order above: C, O, three H of C, H of O, water O, two H of water.
  for (const int k : {2, 3, 4}) bond(atoms[0], atoms[std::size_t(k)], style::kSolid);
  bond(atoms[0], atoms[1], style::kSolid);
  bond(atoms[1], atoms[5], style::kSolid);
  bond(atoms[5], atoms[6], style::kDotted);
  bond(atoms[6], atoms[7], style::kSolid);
  bond(atoms[6], atoms[8], style::kSolid);
}

// A landscape of hills round a lake as a grid of 2964 lines, near the 3000
// a drawing holds: coloured by height, the lake's surface dashed.
void Terrain(SampleBuilder& b) {
  constexpr int cells = 38;
  constexpr double reach = 1950, step = 2 * reach / cells;
  const auto height = [](double x, double z) {
    const double hills = 1250 * std::exp(-((x - 630) * (x - 630) + (z + 490) * (z + 490)) / 5.4e5) +
                         850 * std::exp(-((x + 840) * (x + 840) + (z - 700) * (z - 700)) / 3.4e5) +
                         280 * std::sin(x / 455) * std::cos(z / 560) - 150;
    return std::max(0.0, hills);  // the lake's surface
  };
  const auto at = [&](int i, int k) {
    const double x = -reach + i * step, z = -reach + k * step;
    return Vec{x, height(x, z), z};
  };
  const auto edge = [&](Vec p, Vec q) {
    const double y = (p.y + q.y) / 2;
    if (p.y == 0 && q.y == 0)
      b.Line(p, q, kLightBlue, style::kDashed);
    else
      b.Line(p, q, y < 200 ? kGreen : y < 500 ? kLightGreen : y < 800 ? kBrown : kWhite);
  };
  for (int i = 0; i <= cells; ++i) {
    for (int k = 0; k < cells; ++k) {
      edge(at(i, k), at(i, k + 1));
      edge(at(k, i), at(k + 1, i));
    }
  }
}

struct SampleDesign {
  const char* fileName;
  const char* about;
  void (*draw)(SampleBuilder&);
  SampleView view;
};

const SampleDesign kSamples[] = {
    {"HOUSE.KVN", "a house with its roof, chimney and garden", House, {35, 20, 0, {}}},
    {"BRIDGE.KVN", "a truss bridge over a river", Bridge, {25, 18, 0, {{9, 11}}}},
    {"GLOBE.KVN", "a globe of latitude and longitude lines in its stand", Globe, {20, 15, 0, {}}},
    {"SPRING.KVN", "a coil spring between two plates", Spring, {30, 18, 0, {}}},
    {"MOLECULE.KVN", "methanol and water held by a hydrogen bond", Molecule, {20, 25, 0, {}}},
    {"TERRAIN.KVN", "hills round a lake in 2964 lines", Terrain, {30, 30, 0, {{9, 11}}}},
};

}  // namespace

std::vector<SampleDrawing> SampleDrawings() {
  std::vector<SampleDrawing> drawings;
  for (const SampleDesign& design : kSamples) {
    try {
      SampleBuilder builder;
      design.draw(builder);
      drawings.push_back({design.fileName, design.about, builder.Record(design.view)});
    } catch (const std::logic_error& fault) {
      throw std::logic_error(std::string(design.fileName) + ": " + fault.what());
    }
  }
  return drawings;
}

}  // namespace korvane::samples
