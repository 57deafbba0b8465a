#pragma once
// A harness whose program stands on the drawing screen with a new, empty
// drawing started from the default template.
#include "drawing/drawing_screen.h"
#include "files/template_file.h"
#include "support/harness.h"

namespace korvane::testing {

class DrawingHarness : public Harness {
 public:
  DrawingHarness(int displayMode, const std::string& keys, const std::string& trace = "") : Harness(keys, trace) {
    WriteTemplate(files(), "C:KORVANE.TMP", DefaultTemplate());
    program().session.displayMode = int16_t(displayMode);
    program().session.drawingName = "TEST";
    program().session.errorContext = 2;
    DrawingScreenEntry(program(), "KORVANE.TMP");
    program().state(slot::screenActive) = 2;
  }
};

}  // namespace korvane::testing
