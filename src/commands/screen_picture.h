#pragma once
// A drawing opened on a PC with no window, as the drawing screen shows it
// after opening it: the program's own loader and repaint, then the drawing
// area taken from the screen as pixels or as the lines that made them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange_formats/svg_picture.h"
#include "hosts/dumps/png_file.h"
#include "native_formats/drawing_file.h"
#include "view/projection.h"

namespace korvane {

struct PictureOptions {
  int displayMode = 3;
  PresetView view = PresetView::Saved;  // Saved: the viewpoint the drawing was saved with
  std::optional<int> turn, tip;         // degrees, in place of the view's own
  bool axes = true;                     // false: never the axes, whatever the drawing says
};

class ScreenPicture {
 public:
  // Opens the record on the drawing screen of the options' display mode,
  // then takes the view and axes they ask for. A font the screen cannot
  // load is a std::runtime_error.
  ScreenPicture(const DrawingRecord& record, const std::string& title, const PictureOptions& options);
  ~ScreenPicture();
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  platform::IndexedPicture Pixels() const;
  // The same area as vectors: the background, the axes when shown, and each
  // line in the colour and dash pattern the screen draws it with, one group
  // per attribute.
  SvgPicture Vectors() const;

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
  std::string title_;
};

}  // namespace korvane
