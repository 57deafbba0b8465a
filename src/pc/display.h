#pragma once
// The PC screen: four 80 x 25 text pages in text mode, or the pixel pages of
// a graphics mode, with the text grid of the mode laid over them. Everything
// is in the PC's terms: rows and columns from 1, palette attributes, a
// graphics viewport with an optional window of logical coordinates, mapped
// onto the viewport as pc/window_mapping.h says.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/font.h"
#include "pc/line_walk.h"
#include "pc/screen_mode.h"
#include "pc/window_mapping.h"

namespace korvane::platform {

// A small rectangle of pixels captured from the screen.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row by row, palette attributes
};

struct TextCell {
  uint8_t code = ' ';
  uint8_t attribute = 0x07;  // foreground in bits 0..3, background in bits 4..7
};

class Display {
 public:
  explicit Display(const FontSet& fonts);

  // Switches mode; the screen is cleared, the pages, viewports, window,
  // colours and palette return to the mode's defaults.
  void SetMode(ScreenMode mode);
  ScreenMode Mode() const { return mode_; }
  const ModeInfo& Info() const { return platform::Info(mode_); }

  // How text mode is shown: the adapter's cells and resolution. It is the
  // adapter's, so a change of mode keeps it; the text and the pages stay.
  void SetTextLook(TextLook look);
  TextLook Look() const { return look_; }

  // Pages: output goes to the active page, the visible page is shown.
  void SetPages(int active, int visible);
  int ActivePage() const { return active_; }
  int VisiblePage() const { return visible_; }
  // Replaces the whole of page `to` with page `from` (text pages; the two EGA pages).
  void CopyPage(int from, int to);

  // Text, in text mode and on graphics screens alike.
  void SetColour(int foreground);
  void SetColour(int foreground, int background);
  void Locate(int row, int column);
  // Prints code-page-437 characters from the cursor on. Past column 80 the
  // next character goes to the next row; past the text viewport's last row
  // the viewport scrolls up.
  void Print(std::string_view cp437);
  // Locate, then Print.
  void PrintAt(int row, int column, std::string_view cp437);
  void SetTextViewport(int top, int bottom);
  void ResetTextViewport();
  // Text mode: blanks the rows of the text viewport on the active page.
  // Graphics: clears the whole active page to attribute 0. The cursor goes
  // to the first row of the text viewport.
  void Clear();

  // Graphics viewport: a physical rectangle (inclusive corners), optionally
  // filled, optionally framed one pixel outside. Coordinates become relative
  // to its top-left corner; drawing clips to it.
  void SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                   std::optional<int> border = std::nullopt);
  void ResetViewport();
  // The viewport in force: its physical corners, inclusive.
  std::array<int, 4> Viewport() const { return {vx1_, vy1_, vx2_, vy2_}; }
  // A window of logical coordinates onto the viewport, y growing upwards. A
  // window with no width or height is an invalid argument.
  void SetWindow(double x1, double y1, double x2, double y2);
  void ResetWindow();
  // The window in force, as set, or nothing when coordinates are pixels.
  std::optional<std::array<double, 4>> Window() const;
  // Where a point lands: its pixel column and row from the viewport's corner.
  std::array<int64_t, 2> MapToPixel(double x, double y) const { return {ToPixelX(x), ToPixelY(y)}; }

  // Drawing. `style` is a 16-bit dash pattern, bit 15 first, repeating from
  // the line's own first point (-1 draws solid); pixels of clear bits are left as they are.
  void Line(double x1, double y1, double x2, double y2, int colour, int style = -1);

  // Many lines drawn in a row, each as Line draws it: the page, the
  // viewport, the window and the mode's colours are looked up once for the
  // pass instead of once a line. A pass holds while the mode, the active
  // page, the viewport and the window stay as they were when it began.
  class LinePass {
   public:
    void Line(double x1, double y1, double x2, double y2, int colour, int style = -1) const {
      Line(Map(x1, y1), Map(x2, y2), colour, style);
    }
    PixelPoint Map(double x, double y) const { return {mapping_.X(x), mapping_.Y(y)}; }
    // For lines between many points: the points mapped first, in one go,
    // then the lines drawn between their pixels.
    void MapPoints(const int16_t* xy, size_t count, size_t stride, PixelPoint* out) const {
      mapping_.MapPoints(xy, count, stride, out);
    }
    void Line(PixelPoint a, PixelPoint b, int colour, int style = -1) const { Line(a, b, Ink(colour, style)); }
    // What a line of `colour` and `style` is drawn with in this pass.
    LineInk Ink(int colour, int style = -1) const {
      return {twoColours_ ? uint8_t(colour != 0) : uint8_t(colour & 15), uint16_t(style)};
    }
    void Line(PixelPoint a, PixelPoint b, LineInk ink) const { DrawClippedLine(target_, a.x, a.y, b.x, b.y, ink); }
    // Whether nothing of a line between two pixels would show.
    bool ShowsNothing(PixelPoint a, PixelPoint b) const { return BeyondOneEdge(target_, a.x, a.y, b.x, b.y); }

   private:
    friend class Display;
    LinePass(const PixelTarget& target, const WindowMapping& mapping, bool twoColours)
        : target_(target), mapping_(mapping), twoColours_(twoColours) {}
    PixelTarget target_;
    WindowMapping mapping_;
    bool twoColours_;
  };
  // Begins a pass on the active page; graphics modes only.
  LinePass BeginLines();
  void FillBox(double x1, double y1, double x2, double y2, int colour);
  void Plot(double x, double y, int colour);
  // The attribute at a point, or -1 outside the viewport.
  int PixelAt(double x, double y) const;
  // Captures the rectangle between two corners; pixels outside the viewport read as 0.
  Image Capture(double x1, double y1, double x2, double y2) const;
  // Combines an image with the screen by exclusive-or, its top-left corner at (x, y).
  void PutXor(double x, double y, const Image& image);

  // Palette attribute from a colour number 0..63 of the 64-colour scheme.
  void SetPaletteColourNumber(int attribute, int number);
  // 640 x 480 only: palette attribute from blue * 65536 + green * 256 + red, each 0..63.
  void SetPaletteValue(int attribute, int32_t value);
  uint32_t PaletteRgb(int attribute) const { return palette_[attribute & 15]; }

  // What the backends show. Version() changes whenever what is shown
  // changes, so a backend presents only new frames.
  uint64_t Version() const { return version_; }
  // The visible page as palette attributes, row by row, `width` x `height`:
  // the graphics page itself, or the text cells drawn into `scratch` at the
  // size of the text look (720 x 400 in VGA). Valid
  // until the screen or `scratch` changes. PaletteRgb gives their colours.
  const uint8_t* Frame(std::vector<uint8_t>& scratch, int& width, int& height) const;
  // The same as 0x00RRGGBB pixels.
  void Render(std::vector<uint32_t>& out, int& width, int& height) const;

  // For dumps: the visible page's attributes, text cells and the font in use.
  const uint8_t* VisiblePixels() const;
  const TextCell* VisibleCells() const;
  const Font& CellFont() const;

 private:
  using Page = std::vector<uint8_t>;
  struct TextPage {
    std::array<TextCell, 80 * 25> cells{};
  };
  Page& Active() { return pages_[active_]; }
  void Touch(int page) {
    if (page == visible_) ++version_;
  }
  int Colour(int colour) const;
  int64_t ToPixelX(double x) const { return window_.X(x); }
  int64_t ToPixelY(double y) const { return window_.Y(y); }
  void PutCharacter(uint8_t code);
  void ScrollTextViewport();
  void SetPixel(int x, int y, int colour);  // viewport-relative, clipped
  void ResetPalette();

  const FontSet& fonts_;
  ScreenMode mode_ = ScreenMode::Text;
  TextLook look_ = TextLook::Plain;
  int active_ = 0, visible_ = 0;
  std::array<TextPage, 4> text_{};
  std::array<Page, 2> pages_{};
  int foreground_ = 7, background_ = 0;
  int row_ = 1, column_ = 1;
  int viewTop_ = 1, viewBottom_ = 25;
  int vx1_ = 0, vy1_ = 0, vx2_ = 0, vy2_ = 0;  // graphics viewport, physical, inclusive
  WindowMapping window_;
  double wx1_ = 0, wy1_ = 0, wx2_ = 0, wy2_ = 0;  // the window as set, for a later viewport
  std::array<uint32_t, 16> palette_{};
  uint64_t version_ = 1;
};

}  // namespace korvane::platform
