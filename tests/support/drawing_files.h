/*
 * Puts a drawing's bytes on a harness's disk, loads them through LoadDrawing and compares the
 * resulting program state with a Sample. Load returns the bare result, so a test can expect a
 * refusal; Open insists on success and then applies the settings. FailureOf turns a thrown error
 * into a value that a test can compare. The helpers keep no state of their own: it all lives in
 * the Harness or Program passed in.
 */
#pragma once
// Opening and saving drawing files on the drawing screen, for the tests of
// the drawing layer: the way in, the file of a sample drawing, failures with
// the place they are marked with, and what a loaded sample must look like.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "drawing/open_drawing.h"
#include "support/drawing_bytes.h"
#include "support/harness.h"
#include "ui/failure_place.h"
#include "view/screen_layout.h"

namespace korvane::testing {

inline void EnterDrawingScreen(Harness& pc, int displayMode) {
  pc.program().session.displayMode = int16_t(displayMode);
  SetUpDrawingScreen(pc.program());
}

inline fs::path DrawingFile(Harness& pc) { return pc.folder() / "drawings" / "PLAN.KVN"; }

// Opening the stream truncates the file, so a second Load in one test replaces the first drawing.
// The host path and the DOS name must stay in step, since the harness maps B: to its drawings
// folder.
inline LoadResult Load(Harness& pc, const std::string& bytes, bool headerOnly = false) {
  WriteFile(DrawingFile(pc), bytes);
  return LoadDrawing(pc.program(), "B:PLAN.KVN", headerOnly);
}

// Loads a whole drawing and applies its settings, as entering the drawing screen does.
inline void Open(Harness& pc, const std::string& bytes) {
  // A failed ASSERT leaves only this function: the settings are then not applied, and the calling
  // test runs on.
  ASSERT_EQ(Load(pc, bytes), LoadResult::Loaded);
  ApplyLoadedSettings(pc.program());
}

struct Failure {
  platform::ErrorKind kind;
  FailurePlace place;
};

// Gives nullopt when the operation finishes; exceptions of other types pass through to the caller.
inline std::optional<Failure> FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const PlacedError& error) {
    return Failure{error.Kind(), error.Where()};
  } catch (const platform::ProgramError& error) {
    return Failure{error.Kind(), FailurePlace::Elsewhere};
  }
  return std::nullopt;
}

// The set makes comparisons independent of the order in which the directory is walked; subfolders
// count by name but are not entered.
inline std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

inline std::string Blank(int n) { return std::string(size_t(n), ' '); }

// What a sample's values must look like in the program once opened.
inline void ExpectSampleLoaded(const Program& p, const Sample& s, const std::string& label) {
  const StateTable& st = p.state;
  EXPECT_EQ(p.view.table(view::windowX1), s.window[0]) << label;
  EXPECT_EQ(p.view.table(view::windowY1), s.window[1]) << label;
  EXPECT_EQ(p.view.table(view::windowX2), s.window[2]) << label;
  EXPECT_EQ(p.view.table(view::windowY2), s.window[3]) << label;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.view.windowCopy(i), s.window[i - 1]) << label;
  EXPECT_EQ(st(slot::axesShown), s.axesShown) << label;
  EXPECT_EQ(st(slot::slot12), s.slot12) << label;
  EXPECT_EQ(st(slot::slot13), s.slot13) << label;
  EXPECT_EQ(st(slot::slot14), s.slot14) << label;
  EXPECT_EQ(st(slot::slot42), s.slot42) << label;
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(p.view.paletteMap(k), s.palette[size_t(k - 1)]) << label << " palette " << k;
  EXPECT_EQ(p.cursor.anchor, (Point3{int16_t(s.anchor[0]), int16_t(s.anchor[1]), int16_t(s.anchor[2])})) << label;
  EXPECT_EQ(p.cursor.position, (Point3{int16_t(s.position[0]), int16_t(s.position[1]), int16_t(s.position[2])}))
      << label;
  EXPECT_EQ(st(slot::keyPlane), s.keyPlane) << label;
  EXPECT_EQ(st(slot::turnAngle), s.turn) << label;
  EXPECT_EQ(st(slot::tipAngle), s.tip) << label;
  // The saved angles are expected to equal the current ones right after opening.
  EXPECT_EQ(st(slot::savedTurnAngle), s.turn) << label;
  EXPECT_EQ(st(slot::savedTipAngle), s.tip) << label;
  EXPECT_EQ(st(slot::degreeStep), s.degreeStep) << label;
  EXPECT_EQ(st(slot::unitStep), s.unitStep) << label;
  EXPECT_EQ(p.view.zoomLevel, s.zoom) << label;
  EXPECT_EQ(p.drawing.hasImage, s.hasImage) << label;
  EXPECT_EQ(st(slot::moveUnit), s.moveUnit) << label;
  EXPECT_EQ(p.view.table(view::scaleFactor), s.scaleFactor) << label;
  EXPECT_EQ(st(slot::lineStyle), s.lineStyle) << label;
  EXPECT_EQ(st(slot::slot45), s.slot45) << label;
  EXPECT_EQ(p.view.keptSetting, s.keptSetting) << label;
  EXPECT_EQ(st(slot::groupNumber), s.groupNumber) << label;

  const DrawingDatabase& d = p.drawing;
  // The next numbers stand one past the last used row: three lines give nextLine 4, and an empty
  // sample gives 1.
  EXPECT_EQ(d.nextLine, int(s.lines.size()) + 1) << label;
  EXPECT_EQ(d.nextPoint, int(s.points.size()) + 1) << label;
  EXPECT_EQ(d.nextAuxRow, int(s.rows.size()) + 1) << label;
  for (size_t k = 0; k < s.lines.size(); ++k) {
    // A sample line is seven values in a row: 0 and 1 are its ends, 2 to 6 its attributes.
    for (int f = 0; f < 2; ++f) EXPECT_EQ(d.lineEnds(int(k) + 1, f + 1), s.lines[k][size_t(f)]) << label;
    for (int f = 0; f < 5; ++f) EXPECT_EQ(d.lineAttrs(int(k) + 1, f + 1), s.lines[k][size_t(f + 2)]) << label;
  }
  for (size_t k = 0; k < s.points.size(); ++k)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(d.points(int(k) + 1, f + 1), s.points[k][size_t(f)]) << label;
  for (size_t k = 0; k < s.rows.size(); ++k)
    for (int f = 0; f < 6; ++f) EXPECT_EQ(d.auxRows(int(k) + 1, f + 1), s.rows[k][size_t(f)]) << label;
  // The names lie flat: the first 100 fill the grid row by row, so nameGrid(3, 4) is names[23].
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.nameGrid(i, j), s.names[size_t((i - 1) * 10 + j - 1)]) << label;
  // The list follows from index 100 and ends with nameList(2, 10) at names[119].
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.nameList(i, j), s.names[size_t(100 + (i - 1) * 10 + j - 1)]) << label;
}

}  // namespace korvane::testing
