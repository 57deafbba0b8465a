// A CAD drawing imported as a user meets it: its curves divided, what was
// not imported said last on stderr and, with --json, given to a script.
#include <nlohmann/json.hpp>

#include "command_run.h"

namespace korvane::testing {
namespace {

std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }

std::string Circle(double x, double y, double radius) {
  return "0\nCIRCLE\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n40\n" + std::to_string(radius) +
         "\n";
}

TEST(ImportDxfCommand, WhatWasNotImportedIsSaidLastAndGivenAsJson) {
  CommandFolder folder;
  std::string entities = Circle(0, 0, 100) + "0\nMTEXT\n1\nnote\n0\nMTEXT\n1\nnote\n0\nHATCH\n0\nPOINT\n10\n1\n" +
                         "0\nLINE\n67\n1\n10\n0\n11\n1\n";
  WriteText(folder / "part.dxf", Dxf(entities));
  const RunResult r = folder.Run({"import", "part.dxf", "-o", "PART.KVN", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A circle of 200 across: 50 chords keep within 0.2 of it.
  EXPECT_EQ(r.err,
            "korvane: part.dxf: 1 curve divided into chords; 1 circle in 50 chords\n"
            "korvane: part.dxf: not imported: 2 MTEXT, 1 HATCH, 1 POINT, 1 in paper space\n");
  const nlohmann::json report = nlohmann::json::parse(r.out);
  EXPECT_EQ(report["lines"], 50);
  EXPECT_EQ(report["not imported"],
            nlohmann::json::parse(R"({"MTEXT": 2, "HATCH": 1, "POINT": 1, "in paper space": 1})"));
}

// 100 circles of 1000 across, 100 apart, want 37 chords each, 3700 lines: a
// drawing holds 3000, so each gets fewer, as many as keep them all within
// it, and stderr says so. 400 circles take the least, 8 each, 3200 lines: refused.
TEST(ImportDxfCommand, CirclesPastTheDrawingAreDividedMoreCoarselyThenRefused) {
  const struct {
    int circles;
    int status;
    std::string said;
  } kCases[] = {
      {100, 0,
       "korvane: many.dxf: 100 curves divided into chords; 100 circles in 24 chords each, more coarsely than the "
       "model's size asks, to stay within a drawing's lines\n"
       "korvane: many.dxf: 280 points merged with another\n"},
      {400, 1,
       "korvane: many.dxf: 3200 lines, more than a drawing holds (3000 lines, 6000 points, two to a line); nothing "
       "written\n"},
  };
  for (const auto& c : kCases) {
    CommandFolder folder;
    std::string entities;
    const int side = c.circles == 100 ? 10 : 20;
    for (int i = 0; i < c.circles; ++i) entities += Circle(i % side * 100, i / side * 100, 500);
    WriteText(folder / "many.dxf", Dxf(entities));
    const RunResult r = folder.Run({"import", "many.dxf", "-o", "MANY.KVN"});
    EXPECT_EQ(r.status, c.status) << c.circles;
    EXPECT_EQ(r.err, c.said);
    EXPECT_EQ(fs::exists(folder / "MANY.KVN"), c.status == 0);
  }
}

// A point the drawing space cannot hold is named as the file gives it (Y
// and Z as in the DXF), not in the drawing's axes.
TEST(ImportDxfCommand, APointOutsideTheSpaceIsNamedInTheFilesOwnAxes) {
  CommandFolder folder;
  WriteText(folder / "far.dxf", Dxf("0\nLINE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n90000\n31\n3\n"));
  const RunResult r = folder.Run({"import", "far.dxf", "-o", "FAR.KVN", "--scale", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "korvane: far.dxf: the point 1 90000 3 lies outside the drawing space (-7000..7000) when scaled by "
            "1; nothing written\n");
}

}  // namespace
}  // namespace korvane::testing
