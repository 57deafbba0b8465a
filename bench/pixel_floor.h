#pragma once
// The floor a drawing of lines is held against: the same pixels stored with
// nothing else. The pixels of every line are recorded from the line walk as
// the program draws them; the fills and page copies the drawing makes are
// added by hand, since they are no lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvane::bench {

class PixelFloor {
 public:
  // Records the pixels of every line `draw` has the line walk draw.
  void RecordLines(const std::function<void()>& draw);
  // A rectangle of a 640-pixel-wide page filled with one colour.
  void AddFill(int left, int top, int right, int bottom, uint8_t colour);
  // A whole page of `bytes` copied to another.
  void AddCopy(size_t bytes);

  // Stores the recorded pixels and fills into a page of 640 x 480.
  void Run();
  size_t Pixels() const { return offsets_.size(); }

  // For the line walk's recorder: one line about to be drawn.
  void Record(const uint8_t* page, int64_t stride, int64_t left, int64_t top, int64_t width, int64_t height, int64_t x1,
              int64_t y1, int64_t x2, int64_t y2, uint8_t colour, uint16_t pattern);

 private:
  struct Line {
    size_t first, count;  // into offsets_
    uint8_t colour;
  };
  struct Fill {
    int left, top, right, bottom;
    uint8_t colour;
  };
  std::vector<uint32_t> offsets_;  // from the page's first pixel
  std::vector<Line> lines_;
  std::vector<Fill> fills_;
  std::vector<size_t> copies_;
  std::vector<uint8_t> page_ = std::vector<uint8_t>(640 * 480), other_ = page_, scratch_;
};

}  // namespace korvane::bench
