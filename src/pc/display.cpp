/*
 * Keeps the PC's screen in memory: pages of character cells for text mode and pages of colour
 * attributes for the graphics modes. Drawing goes to the active page while Frame and Render read
 * the visible one, so a picture can be prepared unseen. Graphics coordinates become pixels
 * relative to the viewport, are clipped there, and are then offset by its corner. Attributes turn
 * into RGB only in Render, so a palette change recolours what is already drawn. Changes are
 * announced through version_ or Touch, and arguments out of range throw through Invalid.
 */
#include "pc/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "pc/errors.h"

namespace korvane::platform {
namespace {

[[noreturn]] void Invalid(const std::string& what) { throw ProgramError(ErrorKind::InvalidArgument, what); }

// RGB of a colour number of the 64-colour scheme: bits 0..2 blue, green and
// red at two thirds, bits 3..5 the same at one third.
uint32_t ColourNumberRgb(int n) {
  // Number 20 is binary 010100: bit 2 gives red 170, bit 4 gives green 85 and blue stays 0, which
  // is brown.
  auto level = [n](int high, int low) { return ((n >> high) & 1) * 170 + ((n >> low) & 1) * 85; };
  return uint32_t(level(2, 5)) << 16 | uint32_t(level(1, 4)) << 8 | uint32_t(level(0, 3));
}

// The PC's sixteen colours as its palette holds them after a mode switch.
constexpr int kDefaultColourNumbers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

// Each pixel page gets the largest size at once, so a mode switch only clears it and never
// reallocates.
Display::Display(const FontSet& fonts) : fonts_(fonts) {
  for (auto& page : pages_) page.assign(size_t(kMaxWidth) * kMaxHeight, 0);
  SetMode(ScreenMode::Text);
}

void Display::SetMode(ScreenMode mode) {
  // The mode has to be set first, because the resets below take their sizes, colours and palette
  // from it.
  mode_ = mode;
  active_ = visible_ = 0;
  const TextCell blank{};
  for (auto& page : text_) page.cells.fill(blank);
  for (auto& page : pages_) std::fill(page.begin(), page.end(), 0);
  // Graphics modes start in their highest colour: 1 of two, 15 of sixteen.
  foreground_ = mode == ScreenMode::Text ? 7 : Info().colours - 1;
  background_ = 0;
  row_ = column_ = 1;
  ResetTextViewport();
  ResetViewport();
  ResetWindow();
  ResetPalette();
  ++version_;
}

void Display::ResetPalette() {
  for (int a = 0; a < 16; ++a) palette_[a] = ColourNumberRgb(kDefaultColourNumbers[a]);
  // In this mode every attribute but 0 is white, replacing the sixteen colours just set.
  if (mode_ == ScreenMode::Cga) {
    palette_.fill(0xFFFFFF);
    palette_[0] = 0;
  }
}

void Display::SetPages(int active, int visible) {
  const int pages = Info().pages;
  if (active < 0 || active >= pages || visible < 0 || visible >= pages)
    Invalid("display page " + std::to_string(active) + "/" + std::to_string(visible));
  active_ = active;
  // Changing only the active page leaves the shown picture as it was, so only a new visible page
  // counts as a change.
  if (visible != visible_) ++version_;
  visible_ = visible;
}

void Display::CopyPage(int from, int to) {
  const int pages = Info().pages;
  if (from < 0 || from >= pages || to < 0 || to >= pages) Invalid("page copy");
  if (mode_ == ScreenMode::Text)
    text_[to] = text_[from];
  else  // the mode's pixels: the rest of a page is never shown
    std::copy_n(pages_[from].begin(), size_t(Info().width) * Info().height, pages_[to].begin());
  Touch(to);
}

// ---- text -----------------------------------------------------------------

void Display::SetColour(int foreground) {
  // Text mode accepts 0..31, but the cell's attribute keeps only the low four bits, so 17 prints
  // as 1.
  if (foreground < 0 || foreground > (mode_ == ScreenMode::Text ? 31 : Info().colours - 1))
    Invalid("colour " + std::to_string(foreground));
  foreground_ = foreground;
}

void Display::SetColour(int foreground, int background) {
  SetColour(foreground);
  if (background < 0 || background > 15) Invalid("background colour " + std::to_string(background));
  background_ = background;
}

void Display::Locate(int row, int column) {
  // The whole screen is allowed, not just the text viewport: text put on a row outside it scrolls
  // nothing as long as it fits on that row.
  if (row < 1 || row > Info().textRows || column < 1 || column > kTextColumns)
    Invalid("cursor position " + std::to_string(row) + "," + std::to_string(column));
  row_ = row;
  column_ = column;
}

void Display::SetTextViewport(int top, int bottom) {
  if (top < 1 || bottom > Info().textRows || top > bottom) Invalid("text viewport");
  viewTop_ = top;
  viewBottom_ = bottom;
  row_ = top;
  column_ = 1;
}

// The cursor stays where it is, unlike in SetTextViewport, which moves it to the top row of the
// new viewport.
void Display::ResetTextViewport() {
  viewTop_ = 1;
  viewBottom_ = Info().textRows;
}

void Display::Print(std::string_view cp437) {
  for (char c : cp437) PutCharacter(static_cast<uint8_t>(c));
}

void Display::PrintAt(int row, int column, std::string_view cp437) {
  Locate(row, column);
  Print(cp437);
}

void Display::PutCharacter(uint8_t code) {
  // The cursor may stand just past column 80; the line breaks only when
  // another character follows, so a full last row does not scroll.
  if (column_ > kTextColumns) {
    column_ = 1;
    // Only stepping past the viewport's bottom scrolls; the cursor then stays on the bottom row,
    // which the scroll has blanked.
    if (++row_ > viewBottom_) {
      row_ = viewBottom_;
      ScrollTextViewport();
    }
  }
  if (mode_ == ScreenMode::Text) {
    // Foreground goes in the low four bits and background in the high four: 7 on 1 is 0x17.
    const uint8_t attribute = uint8_t((foreground_ & 15) | (background_ & 15) << 4);
    text_[active_].cells[size_t(row_ - 1) * kTextColumns + size_t(column_ - 1)] = {code, attribute};
  } else {
    const Font& font = CellFont();
    const int width = Info().width;
    const uint8_t fg = uint8_t(Colour(foreground_)), bg = uint8_t(Colour(background_));
    const uint8_t* glyph = font.Glyph(code);
    // Rows and columns count from 1 and a cell is 8 pixels wide. On a 640-pixel screen with a
    // 16-line font, row 2, column 3 starts at 1 * 16 * 640 + 2 * 8 = 10256.
    uint8_t* cell = Active().data() + size_t((row_ - 1) * font.height) * width + size_t(column_ - 1) * 8;
    for (int y = 0; y < font.height; ++y, cell += width)
      for (int x = 0; x < 8; ++x) cell[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
  }
  Touch(active_);
  // After column 80 this leaves 81, the state the check at the top resolves when the next
  // character comes.
  ++column_;
}

// Moves the viewport's rows up by one and blanks the last in the current background. With rows
// 3..5, rows 4 and 5 move to 3 and 4 and row 5 is cleared; a viewport of one row is only cleared.
void Display::ScrollTextViewport() {
  if (mode_ == ScreenMode::Text) {
    auto& cells = text_[active_].cells;
    auto row = [&cells](int r) { return cells.begin() + (r - 1) * kTextColumns; };
    // Source and destination overlap, which a forward copy allows because the destination lies
    // before the source; the pixel branch uses memmove for the same reason.
    std::copy(row(viewTop_ + 1), row(viewBottom_ + 1), row(viewTop_));
    std::fill(row(viewBottom_), row(viewBottom_ + 1),
              TextCell{' ', uint8_t((foreground_ & 15) | (background_ & 15) << 4)});
  } else {
    const size_t line = size_t(Info().width) * CellFont().height;
    uint8_t* base = Active().data();
    std::memmove(base + (viewTop_ - 1) * line, base + viewTop_ * line, (viewBottom_ - viewTop_) * line);
    std::memset(base + (viewBottom_ - 1) * line, Colour(background_), line);
  }
  Touch(active_);
}

void Display::Clear() {
  if (mode_ == ScreenMode::Text) {
    const TextCell blank{' ', uint8_t((foreground_ & 15) | (background_ & 15) << 4)};
    auto& cells = text_[active_].cells;
    std::fill(cells.begin() + (viewTop_ - 1) * kTextColumns, cells.begin() + viewBottom_ * kTextColumns, blank);
  } else {
    // In graphics the whole page goes to 0, whatever the viewports and the background colour; text
    // mode clears only the rows of the text viewport.
    std::fill(Active().begin(), Active().end(), 0);
  }
  row_ = viewTop_;
  column_ = 1;
  Touch(active_);
}

// ---- graphics ---------------------------------------------------------------

int Display::Colour(int colour) const {
  // Two-colour screens show any colour but 0 as 1; the others keep the low four bits, so 17
  // becomes 1.
  if (Info().colours == 2) return colour != 0 ? 1 : 0;
  return colour & 15;
}

// Takes the corners in either order, in screen pixels with both edges included. A fill covers the
// viewport itself, and a border runs one pixel outside it.
void Display::SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill, std::optional<int> border) {
  if (mode_ == ScreenMode::Text) Invalid("viewport in text mode");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = Info().width, h = Info().height;
  if (x1 < 0 || y1 < 0 || x2 >= w || y2 >= h) Invalid("viewport off the screen");
  vx1_ = x1, vy1_ = y1, vx2_ = x2, vy2_ = y2;
  // The window's scale depends on the viewport's size, so it is worked out again, after the new
  // corners are stored.
  if (window_.active) SetWindow(wx1_, wy1_, wx2_, wy2_);
  uint8_t* page = Active().data();
  if (border) {
    const uint8_t c = uint8_t(Colour(*border));
    auto put = [&](int x, int y) {
      // The border is clipped to the screen, not the viewport: around a viewport that touches an
      // edge, that side is simply left out.
      if (x >= 0 && y >= 0 && x < w && y < h) page[size_t(y) * w + x] = c;
    };
    // These two rows include the corners, so the columns below need only cover y1..y2.
    for (int x = x1 - 1; x <= x2 + 1; ++x) put(x, y1 - 1), put(x, y2 + 1);
    for (int y = y1; y <= y2; ++y) put(x1 - 1, y), put(x2 + 1, y);
  }
  if (fill) {
    const uint8_t c = uint8_t(Colour(*fill));
    for (int y = y1; y <= y2; ++y) std::memset(page + size_t(y) * w + x1, c, size_t(x2 - x1 + 1));
  }
  Touch(active_);
}

void Display::ResetViewport() {
  vx1_ = vy1_ = 0;
  vx2_ = Info().width - 1;
  vy2_ = Info().height - 1;
  if (window_.active) SetWindow(wx1_, wy1_, wx2_, wy2_);
}

void Display::SetWindow(double x1, double y1, double x2, double y2) {
  // Equal edges would make a span of 0, which the scales below divide by; values that are not
  // finite are refused too.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) || x1 == x2 || y1 == y2)
    Invalid("window with no width or height");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The corners are kept so that a later viewport change can apply the same window again.
  wx1_ = x1, wy1_ = y1, wx2_ = x2, wy2_ = y2;
  window_.active = true;
  window_.x1 = x1;
  window_.y2 = y2;
  window_.spanX = x2 - x1;
  window_.spanY = y2 - y1;
  // The distance between the first and last pixel, not their count, so the far edge falls on the
  // last pixel. A viewport of 0..639 and a window 6000 wide give 639 / 6000 = 0.1065 pixels a
  // unit.
  window_.pixelsX = vx2_ - vx1_;
  window_.pixelsY = vy2_ - vy1_;
  window_.scaleX = window_.pixelsX / window_.spanX;
  window_.scaleY = window_.pixelsY / window_.spanY;
}

void Display::ResetWindow() { window_.active = false; }

std::optional<std::array<double, 4>> Display::Window() const {
  if (!window_.active) return std::nullopt;
  return std::array<double, 4>{wx1_, wy1_, wx2_, wy2_};
}

// Coordinates are relative to the viewport and the colour must already be reduced by Colour. It
// does not call Touch, so the caller has to.
void Display::SetPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x > vx2_ - vx1_ || y > vy2_ - vy1_) return;
  Active()[size_t(vy1_ + y) * Info().width + size_t(vx1_ + x)] = uint8_t(colour);
}

void Display::Line(double x1, double y1, double x2, double y2, int colour, int style) {
  BeginLines().Line(x1, y1, x2, y2, colour, style);
}

Display::LinePass Display::BeginLines() {
  if (mode_ == ScreenMode::Text) Invalid("line in text mode");
  // Touched once for the whole pass, before its lines are drawn.
  Touch(active_);
  // The pass is handed the active page and viewport of this moment, so pages and viewport must be
  // set before it begins.
  return LinePass({Active().data(), Info().width, vx1_, vy1_, vx2_ - vx1_ + 1, vy2_ - vy1_ + 1}, window_,
                  Info().colours == 2);
}

void Display::FillBox(double x1, double y1, double x2, double y2, int colour) {
  if (mode_ == ScreenMode::Text) Invalid("box in text mode");
  int64_t left = ToPixelX(x1), right = ToPixelX(x2), top = ToPixelY(y1), bottom = ToPixelY(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Clamping to the viewport bounds the loops however large the box is. A box wholly outside ends
  // up reversed and paints nothing: 120..150 against a last pixel of 99 gives left 120, right 99,
  // and the check in the loop keeps that negative width from reaching memset.
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, vx2_ - vx1_);
  bottom = std::min<int64_t>(bottom, vy2_ - vy1_);
  const uint8_t c = uint8_t(Colour(colour));
  for (int64_t y = top; y <= bottom; ++y)
    if (left <= right)
      std::memset(Active().data() + size_t(vy1_ + y) * Info().width + size_t(vx1_ + left), c, size_t(right - left + 1));
  Touch(active_);
}

void Display::Plot(double x, double y, int colour) {
  if (mode_ == ScreenMode::Text) Invalid("point in text mode");
  const int64_t px = ToPixelX(x), py = ToPixelY(y);
  // Tested in 64 bits before the narrowing to int, which could otherwise bring a far-off point
  // back into view.
  if (px < 0 || py < 0 || px > vx2_ - vx1_ || py > vy2_ - vy1_) return;
  SetPixel(int(px), int(py), Colour(colour));
  Touch(active_);
}

// Reads the active page, not the visible one, and answers -1 outside the viewport, which no stored
// colour can be.
int Display::PixelAt(double x, double y) const {
  if (mode_ == ScreenMode::Text) Invalid("point in text mode");
  const int64_t px = ToPixelX(x), py = ToPixelY(y);
  if (px < 0 || py < 0 || px > vx2_ - vx1_ || py > vy2_ - vy1_) return -1;
  return pages_[active_][size_t(vy1_ + py) * Info().width + size_t(vx1_ + px)];
}

Image Display::Capture(double x1, double y1, double x2, double y2) const {
  if (mode_ == ScreenMode::Text) Invalid("capture in text mode");
  int64_t left = ToPixelX(x1), right = ToPixelX(x2), top = ToPixelY(y1), bottom = ToPixelY(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Both edges count, so 10..19 is 10 pixels wide and a difference of kMaxWidth is already one too
  // many. Checking here keeps the allocation within one screen.
  if (right - left >= kMaxWidth || bottom - top >= kMaxHeight) Invalid("capture larger than the screen");
  Image image;
  image.width = int(right - left + 1);
  image.height = int(bottom - top + 1);
  // Parts outside the viewport stay 0 and the image keeps its full size. PutXor leaves the screen
  // unchanged under a 0, so such parts do no harm when put back.
  image.pixels.assign(size_t(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int64_t px = left + x, py = top + y;
      if (px >= 0 && py >= 0 && px <= vx2_ - vx1_ && py <= vy2_ - vy1_)
        image.pixels[size_t(y) * image.width + x] =
            pages_[active_][size_t(vy1_ + py) * Info().width + size_t(vx1_ + px)];
    }
  return image;
}

void Display::PutXor(double x, double y, const Image& image) {
  if (mode_ == ScreenMode::Text) Invalid("image in text mode");
  const int64_t left = ToPixelX(x), top = ToPixelY(y);
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const int64_t px = left + i, py = top + j;
      // Each pixel is clipped on its own, so an image partly outside the viewport still shows its
      // inner part.
      if (px < 0 || py < 0 || px > vx2_ - vx1_ || py > vy2_ - vy1_) continue;
      // The image's pixel is taken in the mode's colours first, so that on the
      // two-colour screen any set pixel flips the screen's bit and twice restores it.
      uint8_t& p = Active()[size_t(vy1_ + py) * Info().width + size_t(vx1_ + px)];
      p = uint8_t(p ^ Colour(image.pixels[size_t(j) * image.width + i]));
    }
  Touch(active_);
}

void Display::SetPaletteColourNumber(int attribute, int number) {
  if (attribute < 0 || attribute >= Info().colours || number < 0 || number > 63)
    Invalid("palette " + std::to_string(attribute) + "," + std::to_string(number));
  palette_[attribute] = ColourNumberRgb(number);
  // No pixel changes, but the shown picture does, since pixels hold attributes rather than RGB.
  ++version_;
}

void Display::SetPaletteValue(int attribute, int32_t value) {
  // The value holds red in its lowest byte, then green, then blue, each 0..63; the palette entry
  // built below has red highest.
  const int red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
  if (mode_ != ScreenMode::Vga || attribute < 0 || attribute > 15 || value < 0 || (value >> 24) != 0 || red > 63 ||
      green > 63 || blue > 63)
    Invalid("palette value " + std::to_string(attribute) + "," + std::to_string(value));
  // Adding 31 rounds to the nearest: 32 gives 8191 / 63 = 130, and 63 gives exactly 255.
  auto eight = [](int six) { return uint32_t((six * 255 + 31) / 63); };
  palette_[attribute] = eight(red) << 16 | eight(green) << 8 | eight(blue);
  ++version_;
}

// ---- what is shown ---------------------------------------------------------

const uint8_t* Display::VisiblePixels() const { return pages_[visible_].data(); }
const TextCell* Display::VisibleCells() const { return text_[visible_].cells.data(); }
const Font& Display::CellFont() const { return fonts_.ForHeight(Info().cellHeight); }

void Display::SetTextLook(TextLook look) {
  if (look == look_) return;
  look_ = look;
  // Only text mode draws with the look; a later switch to text raises the version anyway through
  // SetMode.
  if (mode_ == ScreenMode::Text) ++version_;
}

// A graphics mode returns the visible page itself and leaves scratch alone; text mode draws its
// cells into scratch. The pointer therefore belongs to the display or to the caller's buffer, and
// lasts only as long as that does.
const uint8_t* Display::Frame(std::vector<uint8_t>& scratch, int& width, int& height) const {
  if (mode_ != ScreenMode::Text) {
    width = Info().width;
    height = Info().height;
    return VisiblePixels();
  }
  // Qualified because the member Info, which describes the screen mode, hides the function that
  // describes a look.
  const TextLookInfo& look = platform::Info(look_);
  width = look.width;
  height = look.height;
  scratch.resize(size_t(width) * height);
  const Font& font = fonts_.ForHeight(look.cellHeight);
  const TextCell* cells = VisibleCells();
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < kTextColumns; ++col) {
      const TextCell cell = cells[row * kTextColumns + col];
      const uint8_t fg = cell.attribute & 15, bg = uint8_t(cell.attribute >> 4);
      const uint8_t* glyph = font.Glyph(cell.code);
      const bool repeat = RepeatsIntoNinthColumn(cell.code);
      for (int y = 0; y < look.cellHeight; ++y) {
        uint8_t* line = scratch.data() + size_t(row * look.cellHeight + y) * width + col * look.cellWidth;
        for (int x = 0; x < 8; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
        // In a nine-pixel cell the last column repeats the eighth pixel for the codes
        // RepeatsIntoNinthColumn picks, and is background for the rest.
        if (look.cellWidth == 9) line[8] = repeat ? line[7] : bg;
      }
    }
  return scratch.data();
}

void Display::Render(std::vector<uint32_t>& out, int& width, int& height) const {
  std::vector<uint8_t> scratch;
  const uint8_t* pixels = Frame(scratch, width, height);
  out.resize(size_t(width) * height);
  // The mask keeps the index within the sixteen palette entries.
  for (size_t i = 0; i < out.size(); ++i) out[i] = palette_[pixels[i] & 15];
}

}  // namespace korvane::platform
