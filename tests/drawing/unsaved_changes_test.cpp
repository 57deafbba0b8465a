// Whether the drawing holds changes not saved, as the hosts ask before the
// user leaves: the drawing screen run on keys, then asked.
#include "drawing/unsaved_changes.h"

#include <gtest/gtest.h>

#include "support/drawing_harness.h"

namespace korvane {
namespace {

using testing::DrawingHarness;

TEST(UnsavedChanges, ALineDrawnIsUnsavedUntilSaveFileKeepsIt) {
  const std::string line = "{Down}{Down}{Down}{Enter}{Right}{Right}{Enter}{Esc}";
  const std::string save = "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}";
  struct Case {
    const char* what;
    std::string keys;
    bool unsaved;
  };
  const Case cases[] = {
      {"opened, nothing done", "", false},
      {"the cursor moved in LINES, no line drawn", "{Down}{Down}{Down}{Enter}{Right}{Right}{Esc}", false},
      {"a line drawn", line, true},
      {"a line drawn, then SAVE FILE", line + save, false},
      {"saved, then one more line", line + save + "{Up}{Up}{Up}{Up}{Up}{Up}{Enter}{Up}{Enter}{Esc}", true},
  };
  for (const Case& c : cases) {
    DrawingHarness pc(display_mode::kVga, c.keys);
    pc.Run();
    EXPECT_EQ(HoldsUnsavedChanges(pc.program()), c.unsaved) << c.what;
  }
}

TEST(UnsavedChanges, NothingIsUnsavedBeforeADrawingIsOpened) {
  testing::Harness pc("");
  EXPECT_FALSE(HoldsUnsavedChanges(pc.program()));
}

}  // namespace
}  // namespace korvane
