/*
 * Runs the viewpoint screen, its increment selector and its compass table from scripted keys and
 * checks what they leave behind in the state slots, the projection table, the pixels and the text.
 * A key-driven test builds a Harness on its script, calls EnterDrawingScreen, sets the starting
 * angles or step and then calls ViewpointSelect or IncrementSelector, which reads the script up to
 * Enter or Esc. EnterDrawingScreen has to come before the call under test, because it fills the
 * tables that call reads. Text that is gone once the call returns is caught by {dump name} in the
 * script and read back through DumpedRow; the final screen is read with pc.Row.
 */
#include "view/viewpoint_select.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

#include "support/harness.h"
#include "view/projection.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

using testing::Harness;

// The drawing screen of a display mode with what the viewpoint screen reads:
// the compass, the two step rows of the label table and the degree factor.
void EnterDrawingScreen(Program& program, int displayMode) {
  // The mode has to be in the session before SetUpDrawingScreen runs, since that call is given
  // nothing but the program.
  program.session.displayMode = std::int16_t(displayMode);
  SetUpDrawingScreen(program);
  FillViewpointCompass(program.view.compass);
  program.view.table(view::degToRad) = kDegreesToRadians;
  const char* degrees[] = {"1", "2", "3", "4", "5", "10", "15", "20", "25", "30", "35", "40", "45"};
  const char* units[] = {"1", "2", "3", "4", "5", "10", "12", "20", "25", "50", "100", "250", "500", "1000"};
  // The label table counts from 1 and the arrays from 0, hence j - 1. Degrees go into row 22 and
  // drawing units into row 23, the row numbers that the selector tests pass to IncrementSelector.
  for (int j = 1; j <= 13; ++j) program.labels(22, j) = degrees[j - 1];
  for (int j = 1; j <= 14; ++j) program.labels(23, j) = units[j - 1];
}

void SetAngles(Program& program, int turn, int tip, int step) {
  program.state(slot::turnAngle) = std::int16_t(turn);
  program.state(slot::tipAngle) = std::int16_t(tip);
  program.state(slot::degreeStep) = std::int16_t(step);
}

// A text row from `column` on; the row is UTF-8, so columns are counted in characters.
std::string FromColumn(const std::string& row, int column) {
  // Each pass steps over one lead byte and then its continuation bytes, which have the form
  // 10xxxxxx. With "─┘" at the start of a row, column 3 begins at byte 6, as both characters take
  // three bytes. A row shorter than the column gives an empty string.
  size_t at = 0;
  for (int c = 1; c < column && at < row.size(); ++c) do
      ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80);
  return row.substr(at);
}

// Row `row` of the screen as it was dumped by {dump name} in the key script.
// The console fonts draw ╝ with the shape of ┘, so the dump may name either;
// the program prints only ┘.
std::string DumpedRow(Harness& pc, const std::string& name, int row) {
  std::istringstream lines(testing::ReadFile(pc.folder() / (name + ".txt")));
  std::string line;
  // The body is empty because the loop header does the reading; after r passes the line holds row
  // r, counted from 1.
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  // The loop ends because the replacement does not contain the character searched for. Both
  // characters take three bytes, so byte offsets and prompt lengths stay the same.
  for (size_t at; (at = line.find("╝")) != std::string::npos;) line.replace(at, std::strlen("╝"), "┘");
  return line;
}

// Compares stored bytes, not float values: 0.0 and -0.0 count as different, and a NaN matches
// itself when its bits agree. A coefficient that is recomputed with the slightest difference
// therefore shows.
bool SameBits(const ViewTable& a, const ViewTable& b) {
  return std::memcmp(a.data(), b.data(), sizeof(float) * ViewTable::size()) == 0;
}

// The status text occupies the first 68 columns of row 1. Blank columns are one byte each, so a
// plain substr is enough to compare them.
const std::string kBlankStatus(68, ' ');
const std::string kViewpointPrompt = "Use direction keys to choose new viewpoint. <─┘ to select.";

// The first three numbers are the state before the keys, the last three the state after Enter, all
// in whole degrees.
struct SteerCase {
  const char* keys;
  int turn, tip, step;
  int turnAfter, tipAfter, stepAfter;
};

// An angle wraps only when it passes 0 or 360, so both ends can stand: 350 + 10 gives 360, and the
// next Right gives 10; 10 - 10 gives 0, and 0 - 10 gives 350. Home, End, PgUp and PgDn move both
// angles at once. With step 5, two PgDn from turn 355, tip 0 go through 360, 355 to 5, 350.
TEST(ViewpointSelect, KeysTurnAndTipAndEnterAdoptsTheViewpoint) {
  const SteerCase cases[] = {
      {"{Right}{Enter}", 350, 0, 10, 360, 0, 10},
      {"{Right}{Right}{Enter}", 350, 0, 10, 10, 0, 10},
      {"{Left}{Enter}", 0, 0, 10, 350, 0, 10},
      {"{Left}{Enter}", 10, 0, 10, 0, 0, 10},
      {"{Up}{Enter}", 0, 355, 10, 0, 5, 10},
      {"{Up}{Enter}", 0, 350, 10, 0, 360, 10},
      {"{Down}{Enter}", 0, 5, 10, 0, 355, 10},
      {"{Home}{Enter}", 100, 200, 5, 95, 205, 5},
      {"{PgUp}{Enter}", 100, 200, 5, 105, 205, 5},
      {"{End}{Enter}", 100, 200, 5, 95, 195, 5},
      {"{PgDn}{Enter}", 100, 200, 5, 105, 195, 5},
      {"{PgDn}{PgDn}{Enter}", 355, 0, 5, 5, 350, 5},
      {"{Home}{Home}{End}{Right}{Down}{Down}{Enter}", 0, 0, 45, 270, 315, 45},
      {"x{F1}{Ins}{Tab}{Enter}", 30, 40, 10, 30, 40, 10},
      {"{Enter}", 123, 45, 10, 123, 45, 10},
      {"{F9}{Right}{Enter}{Right}{Enter}", 0, 0, 10, 15, 0, 15},
      {"{F9}{Right}{Esc}{Left}{Enter}", 100, 0, 10, 90, 0, 10},
  };
  for (const auto& c : cases) {
    Harness pc(c.keys);
    Program& program = pc.program();
    EnterDrawingScreen(program, 1);
    SetAngles(program, c.turn, c.tip, c.step);
    // No case ends at -1, so finding the accepted angles here proves that Enter saved them.
    program.state(slot::savedTurnAngle) = -1;
    program.state(slot::savedTipAngle) = -1;
    program.state(slot::cursorDrawn) = 1;
    ViewTable& table = program.view.table;
    for (int k = 2; k <= 16; ++k) table(k) = 9.5f;  // stands for the view in force on entry
    const ViewTable before = table;

    ViewpointSelect(program);

    const StateTable& s = program.state;
    EXPECT_EQ(s(slot::turnAngle), c.turnAfter) << c.keys;
    EXPECT_EQ(s(slot::tipAngle), c.tipAfter) << c.keys;
    EXPECT_EQ(s(slot::degreeStep), c.stepAfter) << c.keys;
    EXPECT_EQ(s(slot::savedTurnAngle), c.turnAfter) << c.keys;
    EXPECT_EQ(s(slot::savedTipAngle), c.tipAfter) << c.keys;
    EXPECT_EQ(s(slot::viewpointResult), 1) << c.keys;
    EXPECT_EQ(s(slot::cursorDrawn), 0) << c.keys;
    EXPECT_EQ(s(slot::pacedKeys), 0) << c.keys;
    // The coefficients are those of the accepted angles; nothing else in the table moves.
    ViewTable expected = before;
    // The expected table starts as a copy of the one on entry, so an entry that the computation
    // leaves alone must still hold its old value in both.
    ComputeViewCoefficients(expected, c.turnAfter, c.tipAfter);
    EXPECT_TRUE(SameBits(table, expected)) << c.keys;
    EXPECT_EQ(pc.Row(1).substr(0, 68), kBlankStatus) << c.keys;
  }
}

TEST(ViewpointSelect, EscRestoresTheAnglesAndLeavesTheViewAsItWas) {
  const char* scripts[] = {"{Esc}", "{Right}{Up}{PgDn}{Home}{Esc}", "{F9}{Right}{Enter}{Down}{Down}{Esc}"};
  for (const char* keys : scripts) {
    Harness pc(keys);
    Program& program = pc.program();
    EnterDrawingScreen(program, 3);
    SetAngles(program, 30, 20, 10);
    // Steps of 10 or 15 from 30 and 20 cannot reach 77 or 88, so any write to the saved angles
    // would show. The result likewise starts at 5, so that 0 must have been written.
    program.state(slot::savedTurnAngle) = 77;
    program.state(slot::savedTipAngle) = 88;
    program.state(slot::viewpointResult) = 5;
    // The view belongs to 45, 60 while the angles are 30, 20. Recomputing it from the restored
    // angles on Esc would therefore change the table and fail the test.
    ComputeViewCoefficients(program.view.table, 45, 60);
    const ViewTable before = program.view.table;

    ViewpointSelect(program);

    const StateTable& s = program.state;
    EXPECT_EQ(s(slot::turnAngle), 30) << keys;
    EXPECT_EQ(s(slot::tipAngle), 20) << keys;
    EXPECT_EQ(s(slot::savedTurnAngle), 77) << keys;
    EXPECT_EQ(s(slot::savedTipAngle), 88) << keys;
    EXPECT_EQ(s(slot::viewpointResult), 0) << keys;
    EXPECT_TRUE(SameBits(program.view.table, before)) << keys;
    EXPECT_EQ(pc.Row(1).substr(0, 68), kBlankStatus) << keys;
  }
}

TEST(ViewpointSelect, ShowsTitleLabelsAnglesAndStepAndReprintsThePromptAfterTheSelector) {
  // The turn goes from 350 to 360 before F9 opens the selector, where Right moves the step from 10
  // to 15. Each dump is taken at its place in the script, so the prompt can be checked before Esc
  // blanks it.
  Harness pc("{dump shown}{Right}{dump turned}{F9}{dump selecting}{Right}{Enter}{dump back}{Esc}");
  Program& program = pc.program();
  EnterDrawingScreen(program, 1);
  SetAngles(program, 350, 20, 10);
  ViewpointSelect(program);

  EXPECT_EQ(DumpedRow(pc, "shown", 1).substr(0, kViewpointPrompt.size()), kViewpointPrompt);
  const std::pair<int, const char*> column70[] = {
      {3, "XYZ VP"}, {5, "DEGREES:"}, {6, "Rotation:"},  {7, " 350   "},
      {9, "Tip:"},   {10, " 20   "},  {12, "By Degree"}, {13, " 10 "},
  };
  // The comparison includes the blanks around the numbers, so the padding is checked along with
  // the value.
  for (auto [row, text] : column70)
    EXPECT_EQ(FromColumn(DumpedRow(pc, "shown", row), 70).substr(0, std::strlen(text)), text) << row;
  EXPECT_EQ(FromColumn(DumpedRow(pc, "turned", 7), 70).substr(0, 7), " 360   ");
  EXPECT_TRUE(DumpedRow(pc, "selecting", 1).starts_with("Use direction keys to cycle Degress. <─┘ to select."));
  EXPECT_EQ(DumpedRow(pc, "back", 1).substr(0, kViewpointPrompt.size()), kViewpointPrompt);
  EXPECT_EQ(FromColumn(DumpedRow(pc, "back", 13), 70).substr(0, 5), " 15  ");
}

// How a compass point (x, y, z) lands on the compass box's window.
struct Mapping {
  const char* name;
  int (*screenX)(int x, int y, int z);
  int (*screenY)(int x, int y, int z);
};

// With a step of 45, two key presses make a quarter turn. At 0, 0 a point keeps x and y; at tip 90
// its z becomes -z upwards, and at turn 90 its z becomes -z across.
TEST(ViewpointSelect, TheCompassIsProjectedWithTheAnglesBeingChosen) {
  // The lambdas capture nothing, which lets them convert to the plain function pointers in
  // Mapping.
  const Mapping front{"front", [](int x, int, int) { return x; }, [](int, int y, int) { return y; }};
  const Mapping top{"top", [](int x, int, int) { return x; }, [](int, int, int z) { return -z; }};
  const Mapping side{"side", [](int, int, int z) { return -z; }, [](int, int y, int) { return y; }};
  const std::pair<const char*, const Mapping*> cases[] = {
      {"{Enter}", &front},
      {"{Up}{Up}{Enter}", &top},
      {"{Right}{Right}{Enter}", &side},
      {"{Right}{Right}{Esc}", &side},  // the compass last drawn, though the view is kept
      {"{Right}{Left}{Up}{Down}{Enter}", &front},
  };
  for (auto [keys, mapping] : cases) {
    Harness pc(keys);
    Program& program = pc.program();
    EnterDrawingScreen(program, 1);
    SetAngles(program, 0, 0, 45);
    // The filler shows which fields are written: only the two projected ends, fields 1, 2, 4 and
    // 5, of the 13 strokes may change.
    program.view.compassScreen.Fill(-9);
    ViewpointSelect(program);
    const CompassTable& c = program.view.compass;
    const CompassTable& shown = program.view.compassScreen;
    for (int i = 1; i <= 13; ++i) {
      const std::string where = std::string(keys) + " " + mapping->name + " row " + std::to_string(i);
      EXPECT_EQ(shown(i, 1), mapping->screenX(c(i, 1), c(i, 2), c(i, 3))) << where;
      EXPECT_EQ(shown(i, 2), mapping->screenY(c(i, 1), c(i, 2), c(i, 3))) << where;
      EXPECT_EQ(shown(i, 4), mapping->screenX(c(i, 4), c(i, 5), c(i, 6))) << where;
      EXPECT_EQ(shown(i, 5), mapping->screenY(c(i, 4), c(i, 5), c(i, 6))) << where;
      for (int field : {3, 6, 7}) EXPECT_EQ(shown(i, field), -9) << where << " field " << field;
    }
    for (int i = 14; i <= 23; ++i)
      for (int field = 1; field <= 7; ++field) EXPECT_EQ(shown(i, field), -9) << keys << " row " << i;
  }
}

struct PixelCase {
  int displayMode;
  int earlierColour;             // what the drawing area held before
  std::set<int> compassColours;  // every colour the compass may use
};

TEST(ViewpointSelect, TheDrawingAreaIsBlankedAndTheCompassDrawnInTheModesColours) {
  const PixelCase cases[] = {
      {1, 9, {4, 14, 15}}, {3, 9, {4, 14, 15}}, {20, 1, {1}},
      {30, 1, {1}},        {40, 1, {1}},  // black and white on a 16-colour screen, where drawing in another colour
                                          // would show
  };
  for (const auto& c : cases) {
    Harness pc("{Enter}");
    Program& program = pc.program();
    EnterDrawingScreen(program, c.displayMode);
    SetAngles(program, 30, 20, 10);
    const StateTable& s = program.state;
    platform::Display& screen = pc.screen();
    // Fills the drawing area with the earlier colour, so that anything left unblanked outside the
    // compass box is found by the scan below.
    screen.SetViewport(s(slot::drawLeft), s(slot::drawTop), s(slot::drawRight), s(slot::drawBottom), c.earlierColour);
    screen.ResetViewport();

    ViewpointSelect(program);

    // The scan uses screen pixels, so the viewport and window left by the call have to be removed
    // first.
    screen.ResetViewport();
    screen.ResetWindow();
    std::set<int> seen;
    for (int y = s(slot::drawTop); y <= s(slot::drawBottom); ++y)
      for (int x = s(slot::drawLeft); x <= s(slot::drawRight); ++x) {
        const int colour = screen.PixelAt(x, y);
        const bool inCompass = x >= s(slot::compassLeft) && x <= s(slot::compassRight) && y >= s(slot::compassTop) &&
                               y <= s(slot::compassBottom);
        if (colour == 0) continue;
        // ASSERT leaves the test at the first wrong pixel instead of reporting thousands of them.
        ASSERT_TRUE(inCompass) << "mode " << c.displayMode << ": colour " << colour << " at " << x << "," << y;
        ASSERT_TRUE(c.compassColours.contains(colour))
            << "mode " << c.displayMode << ": colour " << colour << " at " << x << "," << y;
        seen.insert(colour);
      }
    // The scan has already ruled out foreign colours; this also requires that each colour of the
    // mode was really drawn.
    EXPECT_EQ(seen, c.compassColours) << "mode " << c.displayMode;
    // Every stroke shows: both its ends are lit in the compass box's window.
    screen.SetViewport(s(slot::compassLeft), s(slot::compassTop), s(slot::compassRight), s(slot::compassBottom));
    // With this window PixelAt takes compass coordinates instead of pixels. It reaches beyond 2000
    // because the letters stand past the ends of the axes.
    screen.SetWindow(-2420, -2420, 2420, 2420);
    const CompassTable& shown = program.view.compassScreen;
    for (int i = 1; i <= 13; ++i) {
      EXPECT_NE(screen.PixelAt(shown(i, 1), shown(i, 2)), 0) << "mode " << c.displayMode << " row " << i;
      EXPECT_NE(screen.PixelAt(shown(i, 4), shown(i, 5)), 0) << "mode " << c.displayMode << " row " << i;
    }
  }
}

TEST(ViewpointCompass, AxesRunFromTheOriginAndTheLettersStandBeyondTheirEnds) {
  CompassTable compass;
  // A filler other than 0 makes the check of rows 14 to 23 prove that FillViewpointCompass clears
  // the rows it does not use.
  compass.Fill(99);
  FillViewpointCompass(compass);
  // Rows 1..3: one end at the origin, the other 2000 along x, y or z, in 14, 4 and 15.
  const int axisColour[3] = {14, 4, 15};
  for (int axis = 1; axis <= 3; ++axis) {
    int length = 0;
    for (int k = 1; k <= 3; ++k) {
      // A zero product means that at least one end is 0 in this coordinate, so the sum is the
      // other end's value. Either end may then be the origin, and two opposite values cannot
      // cancel out unnoticed.
      EXPECT_EQ(compass(axis, k) * compass(axis, k + 3), 0) << axis;
      const int reach = compass(axis, k) + compass(axis, k + 3);
      EXPECT_EQ(reach, k == axis ? 2000 : 0) << "axis " << axis << " coordinate " << k;
      length += reach;
    }
    EXPECT_EQ(length, 2000);
    EXPECT_EQ(compass(axis, 7), axisColour[axis - 1]) << axis;
  }
  // Rows 4..13: T above y (4, 5), F beyond z (6..8), R beyond x (9..13), in their axis' colour.
  const std::pair<int, int> letterAxis[] = {{4, 2}, {5, 2},  {6, 3},  {7, 3},  {8, 3},
                                            {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}};
  for (auto [row, axis] : letterAxis) {
    // Both ends of a letter stroke must lie past 2000, so no letter touches its axis line.
    EXPECT_GT(compass(row, axis), 2000) << row;
    EXPECT_GT(compass(row, axis + 3), 2000) << row;
    EXPECT_EQ(compass(row, 7), axisColour[axis - 1]) << row;
  }
  for (int row = 14; row <= 23; ++row)
    for (int field = 1; field <= 7; ++field) EXPECT_EQ(compass(row, field), 0) << row << "," << field;
}

struct SelectorCase {
  int slotNumber, row, start;
  const char* keys;
  int keyCount;
  int stored;
  const char* shown;  // what stands at the step's place afterwards; nullptr: untouched
};

// The cycle covers the first 13 entries of a row, so 500 is followed by 1 and the 1000 in row 23
// is not reached. A start that is not in the cycle counts as the next larger entry, or as the last
// if there is none: 7 stands at 10, so Right gives 15 and Left gives 5, while 1000 stands at 500
// and Left gives 250.
TEST(IncrementSelector, CyclesThroughTheRowAndStoresOnlyOnEnter) {
  const SelectorCase cases[] = {
      {slot::degreeStep, 22, 45, "{Right}{Enter}", 2, 1, " 1   "},
      {slot::degreeStep, 22, 1, "{Left}{Enter}", 2, 45, " 45  "},
      {slot::degreeStep, 22, 5, "{Right}{Up}{PgUp}{PgDn}{Enter}", 5, 25, " 25  "},
      {slot::degreeStep, 22, 10, "{Home}{End}{Down}{Left}{Enter}", 5, 2, " 2   "},
      {slot::degreeStep, 22, 15, "x{F1}{Ins}{Enter}", 4, 15, nullptr},
      {slot::degreeStep, 22, 20, "{Right}{Right}{Esc}", 3, 20, " 20  "},
      {slot::degreeStep, 22, 20, "{Esc}", 1, 20, " 20  "},
      {slot::degreeStep, 22, 7, "{Enter}", 1, 7, nullptr},
      {slot::degreeStep, 22, 7, "{Right}{Enter}", 2, 15, " 15  "},
      {slot::degreeStep, 22, 7, "{Left}{Enter}", 2, 5, " 5   "},
      {slot::degreeStep, 22, 60, "{Right}{Enter}", 2, 1, " 1   "},
      {slot::degreeStep, 22, 60, "{Esc}", 1, 60, " 60  "},
      {slot::unitStep, 23, 500, "{Right}{Enter}", 2, 1, " 1   "},
      {slot::unitStep, 23, 1, "{Left}{Enter}", 2, 500, " 500 "},
      {slot::unitStep, 23, 250, "{Right}{Right}{Enter}", 3, 1, " 1   "},
      {slot::unitStep, 23, 12, "{Up}{Enter}", 2, 20, " 20  "},
      {slot::unitStep, 23, 1000, "{Left}{Enter}", 2, 250, " 250 "},
      {slot::unitStep, 23, 1000, "{Esc}", 1, 1000, " 1000 "},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.row) + " from " + std::to_string(c.start) + " " + c.keys;
    Harness pc(c.keys);
    Program& program = pc.program();
    EnterDrawingScreen(program, 1);
    program.state(c.slotNumber) = std::int16_t(c.start);
    // These are places on the screen, not in the label table: units are shown on screen row 22,
    // though row 22 of the labels holds degrees.
    const int showRow = c.slotNumber == slot::unitStep ? 22 : 13;
    const int showColumn = c.slotNumber == slot::unitStep ? 75 : 70;
    program.Screen().PrintAt(showRow, showColumn, "######");  // an earlier, longer value

    // The two readings enclose only the selector call. A script of five keys must take at least 5
    // * 0.15 = 0.75 s.
    const double before = program.pc.TimeOfDay();
    IncrementSelector(program, c.slotNumber, c.row);
    const double elapsed = program.pc.TimeOfDay() - before;

    EXPECT_EQ(program.state(c.slotNumber), c.stored) << name;
    // Enter without a move leaves the place untouched, while Esc prints the starting value again
    // even if nothing was moved.
    const std::string shown = c.shown ? c.shown : "######";
    EXPECT_EQ(FromColumn(pc.Row(showRow), showColumn).substr(0, shown.size()), shown) << name;
    EXPECT_EQ(program.state(slot::pacedKeys), 0) << name;
    EXPECT_EQ(pc.Row(1).substr(0, 68), kBlankStatus) << name;
    // The headless clock moves 0.05 s for each key to arrive; every key, the
    // last included, is then held for 0.1 s before the selector goes on.
    EXPECT_GE(elapsed, c.keyCount * (0.05 + 0.1) - 1e-6) << name;
  }
}

TEST(IncrementSelector, PromptNamesWhatIsCycled) {
  const std::pair<int, const char*> cases[] = {
      {slot::degreeStep, "Use direction keys to cycle Degress. <─┘ to select."},
      {slot::unitStep, "Use direction keys to cycle Drawing Units. <─┘ to select."},
  };
  for (auto [slotNumber, prompt] : cases) {
    Harness pc("{dump prompt}{Enter}");
    Program& program = pc.program();
    EnterDrawingScreen(program, 20);
    // The value 5 occurs in both label rows, so one start serves both selectors.
    program.state(slotNumber) = 5;
    IncrementSelector(program, slotNumber, slotNumber == slot::unitStep ? 23 : 22);
    const std::string row = DumpedRow(pc, "prompt", 1);
    EXPECT_TRUE(row.starts_with(prompt)) << row;
    // The search starts at the byte after the prompt, so the rest of the row must be blank, with
    // nothing left of an earlier text.
    EXPECT_EQ(row.find_first_not_of(' ', std::strlen(prompt)), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace korvane
