#include "drawing/image_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "drawing/cursor_loop.h"
#include "hosts/dumps/png_file.h"
#include "support/cross_margins.h"
#include "support/drawing_harness.h"
#include "view/command_bar.h"
#include "view/projection.h"
#include "view/redraw.h"

namespace korvane {
namespace {

using testing::DrawingHarness;
using testing::kModes;
using testing::ModeMargins;
using testing::Pixels;

void AddLines(Program& p, int count) {
  for (int i = 0; i < count; ++i) {
    p.state(slot::lineColour) = int16_t(10 + i);
    AddLine(p.drawing, p.state, {int16_t(100 * i), 0, 0}, {int16_t(100 * i), 500, 0}, {}, {});
  }
  RebuildProjections(p.drawing, p.view.table);
}

TEST(ImageMenu, CommandsThatNeedLinesSaySoOnAnEmptyDrawing) {
  // MOVE, SCALE, SELECT and ERASE LN, each followed by the key that blanks the message.
  const struct {
    const char* keys;
  } cases[] = {{"{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}"},
               {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}"}};
  for (const auto& c : cases) {
    DrawingHarness pc(1, c.keys);
    pc.Run();
    EXPECT_EQ(testing::ReadFile(pc.folder() / "message.txt").substr(0, 46),
              "Need image data for this command. Press a key.")
        << c.keys;
  }
}

TEST(ImageMenu, EraseLineWithoutASelectionSaysSo) {
  DrawingHarness pc(3, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump message}");
  AddLines(pc.program(), 2);
  pc.Run();
  EXPECT_EQ(testing::ReadFile(pc.folder() / "message.txt").substr(0, 46),
            "A line has not been selected yet. Press a key.");
  EXPECT_EQ(pc.program().drawing.nextLine, 3);
}

TEST(ImageMenu, EraseAllYesEmptiesTheDrawingAndNoKeepsIt) {
  for (const bool yes : {false, true}) {
    std::string script;
    for (int i = 0; i < 8; ++i) script += "{Down}";
    script += yes ? "{Enter}{Down}{Enter}" : "{Enter}{Enter}";
    DrawingHarness pc(1, script);
    Program& p = pc.program();
    AddLines(p, 3);
    p.drawing.nameGrid(4, 5) = "ROOF";
    pc.Run();
    EXPECT_EQ(p.drawing.nextLine, yes ? 1 : 4) << yes;
    EXPECT_EQ(p.drawing.hasImage, yes ? 0 : 1) << yes;
    EXPECT_EQ(p.drawing.nameGrid(4, 5), yes ? "[]" : "ROOF") << yes;
    EXPECT_EQ(p.menu.title, "IMAGE MENU") << "back in the image menu";
  }
}

std::string Downs(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "{Down}";
  return keys;
}

std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// A bar and the keys that reach it from the image menu.
struct Bar {
  const char* title;
  std::string way;
};
const Bar kImage{"IMAGE MENU", ""};
const Bar kView{"VIEW MENU", Downs(10) + "{Enter}"};
const Bar kDeleteAll{"DELETE ALL", Downs(8) + "{Enter}"};
const Bar kConfirm{"CONFIRM", Downs(11) + "{Enter}"};

// Every row of every bar as the user meets it: its label, whether an empty
// drawing refuses it, and what takes the next key after it has run on a
// drawing with lines: the same bar as it stood, or a bar drawn anew.
TEST(CommandBars, EveryRowShowsItsLabelNeedsWhatItNeedsAndLeadsOn) {
  const struct {
    const Bar* bar;
    int row;
    const char* label;
    bool needsLines;
    int mode;
    const char* finish;  // the keys that end the command on a drawing with lines
    const Bar* next;     // the bar that takes the next key; none for the title screen
    bool kept;           // that bar stood as it was, its markers on the row chosen
  } cases[] = {
      {&kImage, 5, "XYZ VP", false, 1, "{Esc}", &kImage, false},
      // IMAGE, the last row of each sub-menu, leads back to the bar drawn anew.
      {&kImage, 6, "MOVE", true, 1, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}",
       &kImage, false},
      {&kImage, 7, "SCALE", true, 1, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}",
       &kImage, false},
      {&kImage, 8, "LINES", false, 1, "{Esc}", &kImage, true},
      {&kImage, 9, "MV CURSOR", false, 1, "{Esc}", &kImage, true},
      {&kImage, 10, "COLORS", false, 1, "{Down}{Down}{Down}{Down}{Down}{Enter}", &kImage, false},  // PREVIOUS
      {&kImage, 10, "COLORS", false, 20, "{Down}{Down}{Down}{Down}{Enter}", &kImage,
       false},  // PREVIOUS, in black and white
      {&kImage, 11, "SELECT", true, 1, "{Down}{Down}{Enter}", &kImage, false},
      {&kImage, 12, "ERASE LN", true, 1, "x", &kImage, true},  // no line selected: the message and a key
      {&kImage, 13, "ERASE ALL", false, 1, "", &kDeleteAll, false},
      {&kImage, 14, "SAVE FILE", false, 1, "x", &kImage, true},
      {&kImage, 15, "VIEW MENU", false, 1, "", &kView, false},
      {&kImage, 16, "MAIN MENU", false, 1, "", &kConfirm, false},
      {&kView, 5, "XYZ VP", false, 1, "{Esc}", &kView, false},
      {&kView, 6, "FULL SCRN", true, 1, "x", &kView, true},   // the screen comes back from page 1
      {&kView, 6, "FULL SCRN", true, 3, "x", &kView, false},  // the screen is rebuilt
      {&kView, 7, "PLAN VIEW", true, 1, "x", &kView, true},   // the screen comes back from page 1
      {&kView, 7, "PLAN VIEW", true, 3, "x", &kView, false},  // the screen is rebuilt
      {&kView, 8, "DP B/W", true, 1, "x", &kView, true},
      {&kView, 8, "DP B/W", true, 20, "x", &kView, false},
      {&kView, 9, "PAN-ZOOM", false, 1, "{Esc}", &kView, false},  // its key panel gives way to the bar
      {&kView, 10, "IMAGE", false, 1, "", &kImage, false},
      {&kDeleteAll, 5, "NO", false, 1, "", &kImage, false},
      {&kDeleteAll, 6, "YES", false, 1, "", &kImage, false},
      {&kConfirm, 5, "CANCEL", false, 1, "", &kImage, false},
      {&kConfirm, 6, "RETURN", false, 1, "", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bar->title) + " " + c.label + " in mode " + std::to_string(c.mode));
    const std::string choose = c.bar->way + "{dump bar}" + Downs(c.row - 5) + "{Enter}";
    {
      DrawingHarness pc(c.mode, choose + "{dump chosen}");
      pc.Run();
      EXPECT_EQ(pc.DumpAt("bar", 3, 71, 10), Padded(c.bar->title, 10));
      EXPECT_EQ(pc.DumpAt("bar", c.row, 71, 9), Padded(c.label, 9));
      EXPECT_EQ(pc.DumpAt("chosen", 1, 1, 46) == "Need image data for this command. Press a key.", c.needsLines);
    }
    // Down after the command shows where the next key goes.
    DrawingHarness pc(c.mode, choose + c.finish + "{Down}");
    AddLines(pc.program(), 3);
    pc.Run();
    if (!c.next) {
      EXPECT_EQ(pc.screen().Mode(), platform::ScreenMode::Text);
      EXPECT_EQ(pc.program().labels(2, 1), " 3D DRAW    ") << "the text menus' labels are back";
      continue;
    }
    EXPECT_EQ(pc.At(3, 71, 10), Padded(c.next->title, 10));
    const int marked = c.kept ? c.row + 1 : 6;
    EXPECT_EQ(pc.At(marked, 70, 1), "►");
    EXPECT_EQ(pc.At(marked, 80, 1), "◄");
  }
}

// Z or P, in either case, opens pan and zoom in every bar without its key
// panel; afterwards the bar stands as it was, its prompt printed again.
TEST(CommandBars, PanAndZoomFromEveryBarKeepsTheBarAndItsPrompt) {
  const struct {
    const Bar* bar;
    const char* key;
    const char* prompt;
  } cases[] = {
      {&kImage, "Z", ""},
      {&kView, "p", ""},
      {&kDeleteAll, "z", "Delete ALL data for image."},
      {&kConfirm, "P", "Return to Main Menu ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bar->title) + " " + c.key);
    DrawingHarness pc(1, c.bar->way + "{Down}" + c.key + "{dump panning}+{Esc}{dump after}");
    AddLines(pc.program(), 3);
    pc.Run();
    EXPECT_EQ(pc.DumpAt("panning", 1, 1, 41), "Pan and Zoom control active. ESC to exit.");
    EXPECT_EQ(pc.DumpAt("panning", 3, 71, 10), Padded(c.bar->title, 10)) << "no key panel";
    EXPECT_EQ(pc.DumpAt("after", 1, 1, 30), Padded(c.prompt, 30));
    EXPECT_EQ(pc.DumpAt("after", 6, 70, 1), "►");
    EXPECT_EQ(pc.program().view.zoomLevel, 7);
    EXPECT_EQ(pc.program().view.windowCopy(1), -2625.0f);
  }
}

// Up on the first row and Down on the last leave the markers; Esc, letters
// and the function keys without a task in a bar change nothing.
TEST(RunCommandBar, NeverWrapsAndIgnoresKeysWithoutATask) {
  std::string keys = "{Up}{Esc}a{F1}{F7}{F9}{Tab}{dump first}";
  for (int i = 0; i < 14; ++i) keys += "{Down}";
  keys += "{dump last}{Enter}";
  DrawingHarness pc(1, keys);
  Program& p = pc.program();
  AddLines(p, 2);
  MenuState bar;
  bar.title = "IMAGE MENU";
  bar.menuNumber = 5;
  bar.lastOffset = 11;
  ShowCommandBar(p, bar);
  RedrawDrawing(p);
  const platform::Display& screen = pc.screen();
  const std::vector<uint8_t> before(screen.VisiblePixels(),
                                    screen.VisiblePixels() + screen.Info().width * screen.Info().height);
  RunCommandBar(p, bar);
  EXPECT_EQ(bar.currentRow, 16);
  const auto markers = [&pc](const std::string& dump, int row) {
    std::istringstream lines(testing::ReadFile(pc.folder() / (dump + ".txt")));
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(lines, line);
    return line.find("►") != std::string::npos && line.find("◄") != std::string::npos;
  };
  for (int row = 5; row <= 16; ++row) {
    EXPECT_EQ(markers("first", row), row == 5) << "row " << row;
    EXPECT_EQ(markers("last", row), row == 16) << "row " << row;
  }
  // Left of the command column nothing moved.
  const int width = screen.Info().width;
  for (int y = 0; y < screen.Info().height; ++y)
    for (int x = 0; x < p.state(slot::barLeft) - 1; ++x)
      ASSERT_EQ(screen.VisiblePixels()[y * width + x], before[size_t(y) * width + x]) << x << "," << y;
}

// After a view key the bar puts the cross back where the image menu shows it,
// on the active drawing screen of a drawing that is not full; only a preset
// view projects the cursor anew.
TEST(RunCommandBar, AViewKeyBringsTheCrossBackOnlyWhereItIsShown) {
  const struct {
    const char* key;
    int screenActive, lines;
    bool cross, projected;
  } cases[] = {
      {"{F4}", 2, 1, true, true},      {"{F8}", 2, 1, true, false},   {"{F10}", 2, 1, true, false},
      {"{F4}", 1, 1, false, false},    {"{F10}", 1, 1, false, false},  // the CONFIRM bar
      {"{F4}", 2, 3000, false, false},                                 // a full drawing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " active " + std::to_string(c.screenActive) + " lines " +
                 std::to_string(c.lines));
    DrawingHarness pc(1, std::string(c.key) + "{Enter}");
    Program& p = pc.program();
    for (int i = 0; i < c.lines; ++i) AddLine(p.drawing, p.state, {-1000, 0, 0}, {1000, 0, 0}, {}, {});
    p.state(slot::screenActive) = int16_t(c.screenActive);
    p.cursor.position = {2000, 1500, 700};
    p.cursor.screenPosition = {};
    MenuState bar;
    bar.title = "IMAGE MENU";
    bar.menuNumber = 5;
    bar.lastOffset = 11;
    ShowCommandBar(p, bar);
    RunCommandBar(p, bar);
    EXPECT_EQ(p.state(slot::cursorDrawn), c.cross ? 1 : 0);
    EXPECT_EQ(p.cursor.screenPosition, c.projected ? Project(p.view.table, 2000, 1500, 700) : Point3{});
  }
}

TEST(EraseLineDialog, EnterDeletesTheSelectedLineAndAnyOtherKeyKeepsIt) {
  for (const bool enter : {false, true}) {
    DrawingHarness pc(1, enter ? "{Enter}" : "x");
    Program& p = pc.program();
    AddLines(p, 3);
    p.state(slot::selectionState) = 2;
    p.state(slot::selectedLine) = 2;
    EraseLineDialog(p);
    ASSERT_EQ(p.drawing.nextLine, enter ? 3 : 4) << enter;
    EXPECT_EQ(p.drawing.lineAttrs(2, 1), enter ? 12 : 11) << "the former third line moved up";
    EXPECT_EQ(p.state(slot::selectionState), enter ? 1 : 2);
    EXPECT_EQ(pc.Row(1), std::string(80, ' ')) << "the prompt is gone: " << enter;
  }
}

// The colours of the drawing area in the picture that {dump name} wrote.
std::set<uint32_t> DumpedColoursInDrawingArea(testing::DrawingHarness& pc, const std::string& name) {
  const platform::RgbPicture picture = platform::ReadPng((pc.folder() / (name + ".png")).string());
  const StateTable& s = pc.program().state;
  std::set<uint32_t> colours;
  for (int y = s(slot::drawTop); y <= s(slot::drawBottom); ++y)
    for (int x = s(slot::drawLeft); x <= s(slot::drawRight); ++x) colours.insert(picture.pixels[y * picture.width + x]);
  return colours;
}

// The line waiting for Enter stands out: in the colour modes in 15, or in 14
// when it is 15 itself; in black and white in the ink. Any other key gives it
// its own colour back.
TEST(EraseLineDialog, HighlightsTheLineInAColourNotItsOwnUntilTheKey) {
  const struct {
    int mode, own, highlight, after;
  } cases[] = {
      {1, 15, 14, 15}, {1, 14, 15, 14}, {1, 12, 15, 12}, {3, 15, 14, 15}, {3, 9, 15, 9}, {20, 15, 1, 1}, {40, 7, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " colour " + std::to_string(c.own));
    DrawingHarness pc(c.mode, "{dump lit}x");
    Program& p = pc.program();
    p.state(slot::axesShown) = 1;
    p.state(slot::lineColour) = int16_t(c.own);
    AddLine(p.drawing, p.state, {-1000, -1000, 0}, {1000, 1000, 0}, {}, {});
    RebuildProjections(p.drawing, p.view.table);
    RedrawDrawing(p);
    p.state(slot::selectionState) = 2;
    p.state(slot::selectedLine) = 1;
    EraseLineDialog(p);
    const platform::Display& screen = pc.screen();
    const int background = p.state(slot::backgroundColour);
    if (c.highlight != c.after) {
      ASSERT_NE(screen.PaletteRgb(c.highlight), screen.PaletteRgb(c.after)) << "the palette must tell them apart";
    }
    EXPECT_EQ(DumpedColoursInDrawingArea(pc, "lit"),
              (std::set<uint32_t>{screen.PaletteRgb(background), screen.PaletteRgb(c.highlight)}));
    EXPECT_EQ(pc.ColoursInDrawingArea(), (std::set<int>{background, c.after}));
  }
}

TEST(EraseLineDialog, AfterTheLastLineIsGoneTheNextStepShowsOneCrossOnly) {
  for (const ModeMargins& m : kModes) {
    // Enter deletes the only line; then MV CURSOR, one step up, Esc.
    DrawingHarness pc(m.displayMode, "{Enter}{Up}{Esc}");
    Program& p = pc.program();
    p.state(slot::keyPlane) = 2;
    p.state(slot::unitStep) = 1000;  // far enough that the two places cannot share a pixel
    AddLine(p.drawing, p.state, {-2000, 0, 0}, {2000, 0, 0}, {}, {});
    FullRefresh(p);  // the drawing with the cross at the origin
    p.state(slot::selectionState) = 2;
    p.state(slot::selectedLine) = 1;
    EraseLineDialog(p);
    ASSERT_EQ(p.drawing.nextLine, 1);
    p.state(slot::cursorMode) = 1;
    RunCursor(p);
    ASSERT_EQ(p.cursor.position, (Point3{0, 1000, 0}));

    // The area holds its background and the bars of one cross, nothing at the origin.
    const StateTable& s = p.state;
    const platform::Display& screen = pc.screen();
    const std::vector<uint8_t> now = Pixels(screen);
    int lit = 0;
    for (int y = s(slot::drawTop); y <= s(slot::drawBottom); ++y)
      for (int x = s(slot::drawLeft); x <= s(slot::drawRight); ++x)
        lit += now[size_t(y) * screen.Info().width + x] != s(slot::backgroundColour);
    EXPECT_EQ(lit, 10 + 2 * m.reach) << "mode " << m.displayMode;
  }
}

}  // namespace
}  // namespace korvane
