// The drawings the program saved (the fuzz targets' seeds, drawn and saved by
// it): each opens on the drawing screen, with its settings applied, and SAVE
// FILE at once writes the same bytes. The template opens as an empty drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "drawing/save_drawing.h"
#include "native_formats/drawing_file.h"
#include "support/drawing_files.h"

namespace korvane {
namespace {

using testing::Harness;
namespace fs = std::filesystem;

const fs::path kSeeds = fs::path(KORVANE_TEST_DATA) / ".." / "fuzz" / "corpus";

// Opens `bytes` as PLAN.KVN in display mode 1 and saves it straight away; gives the file saved.
std::string OpenedAndSaved(const std::string& bytes) {
  Harness pc("x");  // the key after "has been saved."
  testing::EnterDrawingScreen(pc, 1);
  testing::Open(pc, bytes);
  pc.program().session.drawingName = "PLAN";
  SaveDrawing(pc.program());
  return testing::ReadFile(testing::DrawingFile(pc));
}

TEST(SavedDrawings, OpenAndSaveAgainAsTheSameBytes) {
  int drawings = 0;
  for (const auto& entry : fs::directory_iterator(kSeeds / "drawing")) {
    const std::string bytes = testing::ReadFile(entry.path());
    EXPECT_EQ(OpenedAndSaved(bytes), bytes) << entry.path().filename();
    ++drawings;
  }
  EXPECT_GT(drawings, 0) << "no drawings in " << kSeeds;
}

TEST(SavedDrawings, TheTemplateOpensAsADrawingWithoutLines) {
  const std::string saved = OpenedAndSaved(testing::ReadFile(kSeeds / "template" / "default.tmp"));
  const auto record = std::get<DrawingRecord>(DecodeDrawing(saved, DrawingExtent::Whole));
  EXPECT_EQ(record.tag, kDrawingTag);
  EXPECT_EQ(record.lineCount, 0);
  EXPECT_TRUE(record.body->points.empty());
  EXPECT_EQ(record.body->nameGrid(1, 1), "[]");
}

}  // namespace
}  // namespace korvane
