#include "commands/screen_picture.h"

#include "drawing/drawing_record.h"
#include "drawing/drawing_screen.h"
#include "drawing/open_drawing.h"
#include "exchange_formats/model_lines.h"
#include "hosts/fonts/built_in_fonts.h"
#include "pc/backend.h"
#include "pc/display.h"
#include "pc/dos_files.h"
#include "pc/font.h"
#include "pc/pc.h"
#include "program_state/program.h"
#include "view/projection.h"
#include "view/redraw.h"
#include "view/screen_layout.h"

namespace korvane {
namespace {

// Nobody at the keyboard: a notice that waits for a key is answered with Esc.
class NoKeyboard : public platform::Backend {
 public:
  platform::Key NextKey(const platform::Display&) override { return platform::Key::Char(platform::ascii::Esc); }
  void Pause(double, const platform::Display&) override {}
  void Tone(double, double) override {}
  double SecondsSinceMidnight() override { return 0; }
};

// The drawing area in pixels of the screen: left, top, right, bottom, inclusive.
std::array<int, 4> AreaOf(const Program& program) {
  const ModeLayout& layout = *LayoutOf(program.session.displayMode);
  return {layout.drawBox[0], layout.drawBox[1], layout.drawBox[2], layout.drawBox[3]};
}

// A whole screen shown as a 640 x 480 picture: the height of one of its pixel rows there.
double RowHeight(const platform::Display& screen) { return 480.0 / screen.Info().height; }

// The built-in fonts, unpacked once however many drawings a command draws.
const platform::FontSet& Fonts() {
  static const platform::FontSet fonts = platform::BuiltInFonts();
  return fonts;
}

}  // namespace

struct ScreenPicture::Machine {
  platform::Display screen{Fonts()};
  // No drive: a picture reads and writes no file (the drive table of a
  // current folder would make its drawings folder).
  platform::DosFiles files{platform::DriveTable{}};
  NoKeyboard keyboard;
  platform::Pc pc{keyboard, screen, files};
  std::unique_ptr<Program> program = std::make_unique<Program>(pc);
};

ScreenPicture::ScreenPicture(const DrawingRecord& record, const std::string& title, const PictureOptions& options)
    : machine_(std::make_unique<Machine>()), title_(title) {
  Program& program = *machine_->program;
  program.session.displayMode = std::int16_t(options.displayMode);
  program.session.drawingName = title;
  PrepareDrawingScreen(program);
  StoreRecord(program, record);
  ApplyLoadedSettings(program);

  StateTable& s = program.state;
  const bool turned = options.view != PresetView::Saved || options.turn || options.tip || !options.axes;
  TakePresetAngles(s, options.view);
  if (options.turn) s(slot::turnAngle) = std::int16_t(*options.turn);
  if (options.tip) s(slot::tipAngle) = std::int16_t(*options.tip);
  if (!options.axes) SetCode(s, AxesShown::Off);
  if (turned) {
    ComputeViewCoefficients(program);
    FullRefresh(program);
  }
}

// Defined here, where Machine is complete, because unique_ptr cannot delete a type that is only
// declared.
ScreenPicture::~ScreenPicture() = default;

platform::IndexedPicture ScreenPicture::Pixels() const {
  const Program& program = *machine_->program;
  const platform::Display& screen = machine_->screen;
  const auto [left, top, right, bottom] = AreaOf(program);
  platform::IndexedPicture area;
  // Both edges belong to the area, hence the 1: left 10 and right 12 make 3 columns.
  area.width = right - left + 1;
  area.height = bottom - top + 1;
  area.pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
  const std::uint8_t* pixels = screen.VisiblePixels();
  const int stride = screen.Info().width;
  for (int y = top; y <= bottom; ++y)
    area.pixels.insert(area.pixels.end(), pixels + y * stride + left, pixels + y * stride + right + 1);
  for (int a = 0; a < screen.Info().colours; ++a) area.palette.push_back(screen.PaletteRgb(a));
  return area;
}

SvgPicture ScreenPicture::Vectors() const {
  const Program& program = *machine_->program;
  const platform::Display& screen = machine_->screen;
  const auto [left, top, right, bottom] = AreaOf(program);
  SvgPicture picture;
  picture.width = right - left + 1;
  picture.height = bottom - top + 1;
  picture.yScale = RowHeight(screen);
  picture.title = title_;
  const bool twoColours = screen.Info().colours == 2;
  // The attribute the screen draws a colour with (display.h): two-colour screens light every colour but 0.
  auto shown = [&](int colour) { return twoColours ? (colour != 0 ? 1 : 0) : (colour & 15); };
  picture.background = RgbOf(screen.PaletteRgb(shown(program.state(slot::backgroundColour))));

  const int ink = shown(program.view.inkColour);
  if (CodeOf<AxesShown>(program.state) == AxesShown::On) {
    SvgGroup axes{"axes", RgbOf(screen.PaletteRgb(ink)), {}};
    const AxisTable& a = program.view.spaceAxesScreen;
    for (int r = 1; r <= 3; ++r) {
      const auto p = screen.MapToPixel(a(r, 1), a(r, 2)), q = screen.MapToPixel(a(r, 4), a(r, 5));
      axes.segments.push_back({p[0], p[1], q[0], q[1], 0xFFFF});
    }
    picture.groups.push_back(std::move(axes));
  }
  const DrawingDatabase& d = program.drawing;
  if (d.hasImage != 0) {
    // In the order the screen paints them, a group for each run of one colour.
    const bool ownColours = ColourScreen(program.session.displayMode);
    int last = -1;
    for (int i = 1; i < d.nextLine; ++i) {
      const int colour = shown(ownColours ? d.lineAttrs(i, 1) : program.view.inkColour);
      const int a = d.lineEnds(i, 1), b = d.lineEnds(i, 2);
      const auto p = screen.MapToPixel(d.screenPoints(a, 1), d.screenPoints(a, 2));
      const auto q = screen.MapToPixel(d.screenPoints(b, 1), d.screenPoints(b, 2));
      if (colour != last) picture.groups.push_back({"", RgbOf(screen.PaletteRgb(colour)), {}});
      last = colour;
      picture.groups.back().segments.push_back({p[0], p[1], q[0], q[1], std::uint16_t(d.lineAttrs(i, 2))});
    }
  }
  return picture;
}

}  // namespace korvane
