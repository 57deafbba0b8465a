/*
 * Turns drawing and template files, sound and damaged, into program state and checks what arrives.
 * The path has two steps: LoadDrawing reads the bytes and answers Loaded or Refused or throws, and
 * ApplyLoadedSettings, due after a Loaded result, brings header fields into range and sets up
 * session slots, window and colours. Sample supplies the file contents and Encode their bytes,
 * which the tests patch or cut before Load runs the first step or Open goes on to the applied
 * state. The drawing screen is entered before each load, because colours and messages depend on
 * its mode. The closing test carries an almost full drawing on into RunCursor.
 */
#include "drawing/open_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drawing/cursor_loop.h"
#include "drawing/drawing_record.h"
#include "native_formats/drawing_file.h"
#include "native_formats/template_file.h"
#include "support/drawing_files.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using testing::Blank;
using testing::DrawingOf;
using testing::EnterDrawingScreen;
using testing::ExpectSampleLoaded;
using testing::FailureOf;
using testing::Harness;
using testing::kAxesAt;
using testing::kGroupAt;
using testing::kHasImageAt;
using testing::kKeptAt;
using testing::kLinesAt;
using testing::kSlot12At;
using testing::kSlot13At;
using testing::kSlot14At;
using testing::kSlot45At;
using testing::kUnitStepAt;
using testing::kWindowAt;
using testing::kZoomAt;
using testing::Load;
using testing::Open;
using testing::Outcome;
using testing::Put16;
using testing::PutReal;
using testing::Sample;

// The true passed to Load asks for the header alone. Cutting the bytes before the line count makes
// the test strict: an attempt to read further would fail with ReadPastEnd instead of returning
// Loaded.
TEST(LoadDrawing, HeaderOnlyStopsAfterTheHeader) {
  Sample sample;
  std::string bytes = sample.Encode().substr(0, kLinesAt);  // cut before the line count
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // Marks in the line and name tables, which must survive because a header-only load leaves the
  // current drawing in place.
  p.drawing.lineEnds(1, 1) = 42;
  p.drawing.nameGrid(1, 1) = "KEPT";
  ASSERT_EQ(Load(pc, bytes, true), LoadResult::Loaded);
  EXPECT_EQ(p.state(slot::turnAngle), sample.turn);
  // paletteMap counts from 1 and the sample's palette from 0, so entry 15 is compared with element
  // 14.
  EXPECT_EQ(p.view.paletteMap(15), sample.palette[14]);
  // Slots 13 and 14 are looked up in p.loaded here, as the settings have not been applied; the
  // tests that apply them look in p.state.
  EXPECT_EQ(p.loaded.slot13, sample.slot13);
  EXPECT_EQ(p.loaded.slot14, sample.slot14);
  EXPECT_EQ(p.loaded.lines, 0);
  EXPECT_EQ(p.session.fileTag, kDrawingTag);
  EXPECT_EQ(p.drawing.lineEnds(1, 1), 42);
  EXPECT_EQ(p.drawing.nameGrid(1, 1), "KEPT");
}

// One 16-bit header field to overwrite: its byte offset in the encoded file, the value put there,
// the function that reads the field back from the program, and the result after opening.
struct RangeCase {
  const char* name;
  size_t offset;
  int value;
  int (*loaded)(const Program&);
  int expected;
};

// Plain functions, so that a table row can name one as its loaded pointer. They hide that some
// fields end up in state slots and others in view or drawing.
int AxesShown(const Program& p) { return p.state(slot::axesShown); }
int Slot12(const Program& p) { return p.state(slot::slot12); }
int Slot13(const Program& p) { return p.state(slot::slot13); }
int Slot14(const Program& p) { return p.state(slot::slot14); }
int Zoom(const Program& p) { return p.view.zoomLevel; }
int Slot45(const Program& p) { return p.state(slot::slot45); }
int Kept(const Program& p) { return p.view.keptSetting; }
int UnitStep(const Program& p) { return p.state(slot::unitStep); }
int Group(const Program& p) { return p.state(slot::groupNumber); }
int HasImage(const Program& p) { return p.drawing.hasImage; }

// A value outside its range gets the field's default, not the nearest bound: slot 13 at 20001
// becomes 12000, not 20000. hasImage differs in that anything but 0 becomes 1.
TEST(ApplyLoadedSettings, HoldsEachCheckedFieldToItsRange) {
  // The rows sit on both sides of the bounds, for example 99 and 100, then 20000 and 20001. Two
  // fields have a single refused value instead of a range: unitStep 15 becomes 12 while 14 and 16
  // stay, and groupNumber 0 becomes 1 while -4 stays.
  const RangeCase cases[] = {
      {"axesShown 0", kAxesAt, 0, AxesShown, 1},
      {"axesShown 1", kAxesAt, 1, AxesShown, 1},
      {"axesShown 2", kAxesAt, 2, AxesShown, 2},
      {"axesShown 3", kAxesAt, 3, AxesShown, 1},
      {"slot 13 50", kSlot13At, 50, Slot13, 12000},
      {"slot 13 99", kSlot13At, 99, Slot13, 12000},
      {"slot 13 100", kSlot13At, 100, Slot13, 100},
      {"slot 13 20000", kSlot13At, 20000, Slot13, 20000},
      {"slot 13 20001", kSlot13At, 20001, Slot13, 12000},
      {"slot 13 -1", kSlot13At, -1, Slot13, 12000},
      {"slot 14 99", kSlot14At, 99, Slot14, 7000},
      {"slot 14 100", kSlot14At, 100, Slot14, 100},
      {"slot 14 20000", kSlot14At, 20000, Slot14, 20000},
      {"slot 14 20001", kSlot14At, 20001, Slot14, 7000},
      {"ZoomLevel 9", kZoomAt, 9, Zoom, 8},
      {"ZoomLevel 0", kZoomAt, 0, Zoom, 8},
      {"ZoomLevel 1", kZoomAt, 1, Zoom, 1},
      {"ZoomLevel 8", kZoomAt, 8, Zoom, 8},
      {"slot 12 2", kSlot12At, 2, Slot12, 0},
      {"slot 12 -1", kSlot12At, -1, Slot12, 0},
      {"slot 12 0", kSlot12At, 0, Slot12, 0},
      {"slot 12 1", kSlot12At, 1, Slot12, 1},
      {"slot 45 -1", kSlot45At, -1, Slot45, 1000},
      {"slot 45 0", kSlot45At, 0, Slot45, 0},
      {"slot 45 2000", kSlot45At, 2000, Slot45, 2000},
      {"slot 45 2001", kSlot45At, 2001, Slot45, 1000},
      {"keptSetting 300", kKeptAt, 300, Kept, 50},
      {"keptSetting -25", kKeptAt, -25, Kept, -25},
      {"keptSetting -26", kKeptAt, -26, Kept, 50},
      {"keptSetting 250", kKeptAt, 250, Kept, 250},
      {"keptSetting 251", kKeptAt, 251, Kept, 50},
      {"unitStep 15", kUnitStepAt, 15, UnitStep, 12},
      {"unitStep 14", kUnitStepAt, 14, UnitStep, 14},
      {"unitStep 16", kUnitStepAt, 16, UnitStep, 16},
      {"groupNumber 0", kGroupAt, 0, Group, 1},
      {"groupNumber -4", kGroupAt, -4, Group, -4},
      {"hasImage 0", kHasImageAt, 0, HasImage, 0},
      {"hasImage 1", kHasImageAt, 1, HasImage, 1},
      {"hasImage 2", kHasImageAt, 2, HasImage, 1},
      {"hasImage -1", kHasImageAt, -1, HasImage, 1},
  };
  const std::string good = Sample().Encode();
  for (const RangeCase& c : cases) {
    // A new program for each row, so that a value left by the row before cannot pass for the
    // corrected one.
    Harness pc("");
    EnterDrawingScreen(pc, 1);
    std::string bytes = good;
    Put16(bytes, c.offset, c.value);
    Open(pc, bytes);
    EXPECT_EQ(c.loaded(pc.program()), c.expected) << c.name;
  }
}

// Several bad fields in one header are corrected independently: mending the first does not end the
// checks, and no default disturbs another field.
TEST(ApplyLoadedSettings, OneHeaderWithSixFieldsOutOfRange) {
  std::string bytes = Sample().Encode();
  Put16(bytes, kAxesAt, 0);
  Put16(bytes, kSlot13At, 50);
  Put16(bytes, kZoomAt, 9);
  Put16(bytes, kSlot12At, 2);
  Put16(bytes, kSlot45At, -1);
  Put16(bytes, kKeptAt, 300);
  Harness pc("");
  EnterDrawingScreen(pc, 3);
  Open(pc, bytes);
  const Program& p = pc.program();
  EXPECT_EQ(p.state(slot::axesShown), 1);
  EXPECT_EQ(p.state(slot::slot13), 12000);
  EXPECT_EQ(p.view.zoomLevel, 8);
  EXPECT_EQ(p.state(slot::slot12), 0);
  EXPECT_EQ(p.state(slot::slot45), 1000);
  EXPECT_EQ(p.view.keptSetting, 50);
}

TEST(ApplyLoadedSettings, SetsTheSessionSlotsAndTheSpaceAxes) {
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // These slots start with values other than the ones expected below, such as 3 for scaleAxis
  // where 1 is due, so a slot that was not written shows up.
  p.state(slot::slot3) = 0;
  p.state(slot::selectionState) = 2;
  p.state(slot::memoryFull) = 1;
  p.state(slot::cursorMode) = 2;
  p.state(slot::scaleAxis) = 3;
  p.state(slot::screenActive) = 2;
  Open(pc, Sample().Encode());
  const struct {
    int slot, value;
  } slots[] = {{slot::slot3, 15},     {slot::scaleAxis, 1},      {slot::cursorMode, 0}, {slot::slot64, 500},
               {slot::slot65, 1},     {slot::slot72, 250},       {slot::slot81, 360},   {slot::slot82, 12},
               {slot::slot83, 0},     {slot::selectionState, 1}, {slot::slot67, 1},     {slot::screenActive, 1},
               {slot::memoryFull, 0}, {slot::slot63, 0}};
  for (const auto& s : slots) EXPECT_EQ(p.state(s.slot), s.value) << "slot " << s.slot;
  // The expected constant lies slightly below pi/180, which is about 0.017453293. The float
  // comparison tolerates four units in the last place and the two are between six and seven apart,
  // so a more exact pi/180 would not pass here.
  EXPECT_FLOAT_EQ(p.view.table(view::degToRad), 0.01745328f);
  for (int k = 1; k <= 3; ++k) {
    for (int f = 1; f <= 6; ++f) {
      // Row k holds the two ends of axis k as two triples: -5000 in field k, 5000 in field k + 3,
      // zero elsewhere. Row 2 is therefore 0, -5000, 0, 0, 5000, 0.
      const int expected = f == k ? -5000 : f == k + 3 ? 5000 : 0;
      EXPECT_EQ(p.view.spaceAxes(k, f), expected) << k << "," << f;
    }
  }
  EXPECT_NE(p.view.table(view::m11), 0.0f);  // the coefficients are computed
  EXPECT_EQ(pc.Row(1), Blank(80));

  // A slot 3 already set stays.
  Harness again("");
  EnterDrawingScreen(again, 1);
  // Slot 3 at 0 counts as not set and received 15 above. The 7 is neither of these, so it can come
  // out only if it was left alone.
  again.program().state(slot::slot3) = 7;
  Open(again, Sample().Encode());
  EXPECT_EQ(again.program().state(slot::slot3), 7);
}

TEST(ApplyLoadedSettings, ADrawingWithoutImageStartsEmptyAtTheOrigin) {
  Sample sample;
  // The sample still carries its lines. The flag alone decides that the drawing starts empty,
  // which the counters show by going back to 1, the first free place in tables counted from 1.
  sample.hasImage = 0;
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // Places that are not the origin, to show that both the cursor and its anchor are reset on the
  // screen as well as in space.
  p.cursor.screenPosition = {1, 2, 3};
  p.cursor.anchorScreen = {4, 5, 6};
  Open(pc, sample.Encode());
  EXPECT_EQ(p.drawing.nextLine, 1);
  EXPECT_EQ(p.drawing.nextPoint, 1);
  EXPECT_EQ(p.drawing.nextAuxRow, 1);
  EXPECT_EQ(p.cursor.anchor, Point3{});
  EXPECT_EQ(p.cursor.position, Point3{});
  EXPECT_EQ(p.cursor.anchorScreen, Point3{});
  EXPECT_EQ(p.cursor.screenPosition, Point3{});
  EXPECT_EQ(p.state(slot::groupNumber), 1);
  EXPECT_EQ(p.view.zoomLevel, 8);
  // A drawing file keeps its names.
  EXPECT_EQ(p.drawing.nameGrid(1, 1), "N1");
}

TEST(ApplyLoadedSettings, ATemplateStartsAnEmptyDrawingWithEmptyNames) {
  Sample sample;
  sample.tag = "TEMPLATE-V5";
  sample.hasImage = 0;
  sample.lines.clear();
  sample.body = false;
  const std::string bytes = sample.Encode();
  // Stops the test at once if the sample no longer encodes to the length of a template, as the
  // checks below would then be about some other kind of file.
  ASSERT_EQ(bytes.size(), 125u);
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  Program& p = pc.program();
  // Names from an earlier drawing. A template must replace them with "[]", whereas a drawing file
  // without an image brings its own names along.
  p.drawing.nameGrid(3, 4) = "OLD";
  p.drawing.nameList(2, 10) = "OLD";
  ASSERT_EQ(Load(pc, bytes), LoadResult::Loaded);
  // Load and apply are called separately to see the tag in between: it says template until the
  // settings are applied, then drawing, so the new drawing no longer counts as a template.
  EXPECT_EQ(p.session.fileTag, kTemplateTag);
  ApplyLoadedSettings(p);
  EXPECT_EQ(p.session.fileTag, kDrawingTag);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.drawing.nameGrid(i, j), "[]") << i << "," << j;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.drawing.nameList(i, j), "[]") << i << "," << j;
  EXPECT_EQ(p.drawing.nextLine, 1);
  EXPECT_EQ(p.cursor.position, Point3{});
  EXPECT_EQ(p.view.zoomLevel, 8);
  // The settings are what a template is for, so the turn angle must come through although the
  // tables are emptied.
  EXPECT_EQ(p.state(slot::turnAngle), sample.turn);
}

// In the black and white modes ink and new lines become 1 and the background 0, whatever the file
// says. In the colour modes the file's own 3 and 4 are used and the ink is 15.
TEST(ApplyLoadedSettings, TheDisplayModeDecidesColoursAndPalette) {
  const struct {
    int mode;
    bool blackAndWhite;
  } modes[] = {{1, false}, {3, false}, {20, true}, {30, true}, {40, true}};
  const Sample sample;  // background 3, new lines 4, lines in 5, 6 and 7
  for (const auto& m : modes) {
    const std::string label = "mode " + std::to_string(m.mode);
    Harness pc("");
    EnterDrawingScreen(pc, m.mode);
    Program& p = pc.program();
    Open(pc, sample.Encode());
    EXPECT_EQ(p.view.inkColour, m.blackAndWhite ? 1 : 15) << label;
    EXPECT_EQ(p.state(slot::backgroundColour), m.blackAndWhite ? 0 : 3) << label;
    EXPECT_EQ(p.state(slot::lineColour), m.blackAndWhite ? 1 : 4) << label;
    // The stored lines keep 5, 6 and 7 even in black and white. The mode changes how they are
    // shown, not the drawing's data, so the colours are not lost.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.drawing.lineAttrs(k, 1), 4 + k) << label;
    EXPECT_EQ(p.labels(21, 5), m.blackAndWhite ? "PREVIOUS" : "") << label;
    if (m.blackAndWhite) continue;
    // Each attribute shows the colour its palette entry names, attribute 0 black.
    platform::Display reference(testing::Fonts());
    // A second display in the same mode gets the palette directly from the sample. Comparing RGB
    // values then tests what is seen, without relying on the loader's own palette code.
    reference.SetMode(pc.screen().Mode());
    PaletteValues values;
    FillPaletteValues(m.mode, values);
    for (int k = 0; k <= 15; ++k) {
      // Attribute 0 has no palette entry, so attribute k takes element k - 1: attribute 15 takes
      // element 14.
      const int number = k == 0 ? 0 : sample.palette[size_t(k - 1)];
      // Mode 3 needs a palette value looked up by colour number in a table counted from 1, so
      // number 0 is found at values(1). The other colour mode takes the number itself.
      if (m.mode == 3)
        reference.SetPaletteValue(k, values(number + 1));
      else
        reference.SetPaletteColourNumber(k, number);
      EXPECT_EQ(pc.screen().PaletteRgb(k), reference.PaletteRgb(k)) << label << " attribute " << k;
    }
  }
}

TEST(LoadDrawing, ANewDrawingStartsFromTheDefaultTemplate) {
  for (int mode : {1, 3, 20}) {
    const std::string label = "mode " + std::to_string(mode);
    Harness pc("");
    EnterDrawingScreen(pc, mode);
    // The template is written and read back through the harness's files, so the figures below hold
    // only if writer, loader and applied settings agree.
    WriteTemplate(pc.files(), kTemplateFileName, DefaultTemplate());
    Program& p = pc.program();
    ASSERT_EQ(LoadDrawing(p, kTemplateFileName, false), LoadResult::Loaded) << label;
    ApplyLoadedSettings(p);
    const StateTable& s = p.state;
    EXPECT_EQ(p.drawing.nextLine, 1) << label;
    EXPECT_EQ(p.drawing.nextPoint, 1) << label;
    EXPECT_EQ(p.drawing.nextAuxRow, 1) << label;
    EXPECT_EQ(p.drawing.hasImage, 0) << label;
    EXPECT_EQ(p.drawing.nameGrid(5, 5), "[]") << label;
    EXPECT_EQ(p.cursor.position, Point3{}) << label;
    EXPECT_EQ(p.cursor.anchor, Point3{}) << label;
    EXPECT_EQ(s(slot::backgroundColour), 0) << label;
    EXPECT_EQ(s(slot::axesShown), 2) << label;
    EXPECT_EQ(s(slot::slot12), 0) << label;
    EXPECT_EQ(s(slot::slot13), 16000) << label;
    EXPECT_EQ(s(slot::slot14), 12750) << label;
    EXPECT_EQ(s(slot::slot42), 1000) << label;
    EXPECT_EQ(s(slot::lineColour), mode == 20 ? 1 : 15) << label;
    EXPECT_EQ(s(slot::keyPlane), 1) << label;
    EXPECT_EQ(s(slot::turnAngle), 30) << label;
    EXPECT_EQ(s(slot::tipAngle), 20) << label;
    EXPECT_EQ(s(slot::degreeStep), 15) << label;
    EXPECT_EQ(s(slot::unitStep), 100) << label;
    EXPECT_EQ(s(slot::moveUnit), 200) << label;
    EXPECT_EQ(s(slot::lineStyle), -1) << label;
    EXPECT_EQ(s(slot::slot45), 1000) << label;
    EXPECT_EQ(s(slot::groupNumber), 1) << label;
    EXPECT_EQ(p.view.zoomLevel, 8) << label;
    EXPECT_EQ(p.view.keptSetting, 50) << label;
    EXPECT_EQ(p.view.table(view::scaleFactor), 0.90f) << label;
    EXPECT_EQ(p.view.paletteMap(6), 20) << label;
    EXPECT_EQ(p.view.paletteMap(15), 63) << label;
    // The first two window values are the lower bounds and the last two the upper ones, giving a
    // square from -3000 to 3000.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.view.windowCopy(i), i <= 2 ? -3000.0f : 3000.0f) << label;
    EXPECT_EQ(p.session.fileTag, kDrawingTag) << label;
  }
}

TEST(LoadDrawing, ARefusedTagSaysSoOnRowOne) {
  Harness pc("");  // no key: the wait ends the run with the message shown
  EnterDrawingScreen(pc, 1);
  EXPECT_THROW(Load(pc, testing::WithTag(6, "BADTAG")), platform::ProgramEnd);
  // The message has 43 characters. Comparing the full 80 columns also shows that nothing else is
  // left on the row.
  EXPECT_EQ(pc.Row(1), "Incompatible File. See Manual. Press a key." + Blank(80 - 43));
}

TEST(LoadDrawing, AMissingFileIsFileNotFoundAtTheLoad) {
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  // FailureOf runs the call and hands back the failure, or nothing if there was none, so that kind
  // and place can both be examined.
  const auto failure = FailureOf([&] { LoadDrawing(pc.program(), "C:KORVANE.TMP", false); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, ErrorKind::FileNotFound);
  // The error handler words a missing file by this place.
  EXPECT_EQ(failure->place, FailurePlace::LoadDrawing);
}

TEST(LoadDrawing, EveryShortenedFileIsAReadPastTheEnd) {
  const std::string whole = Sample().Encode();
  Harness pc("");
  EnterDrawingScreen(pc, 1);
  // From the empty file up to the file lacking its last byte, every length must fail. The same
  // program takes all the cuts, so a failed load must also leave it able to load again.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const auto failure = FailureOf([&] { Load(pc, whole.substr(0, cut)); });
    ASSERT_TRUE(failure) << "cut at " << cut;
    EXPECT_EQ(failure->kind, ErrorKind::ReadPastEnd) << "cut at " << cut;
    EXPECT_EQ(failure->place, FailurePlace::LoadDrawing) << "cut at " << cut;
  }
}

TEST(LoadDrawing, AnyDamagedByteLoadsOrFailsAsAProgramError) {
  const std::string whole = Sample().Encode();
  // The extremes of a byte and the two values around its sign bit. In the high byte of a 16-bit
  // field 7F gives large positive numbers and 80 the most negative ones, which tries counts and
  // ranges from both ends.
  const char values[] = {'\x00', '\x7F', '\x80', '\xFF'};
  Harness pc(std::string(1000, 'x'));  // a key for each refused tag and each window said to be reset
  EnterDrawingScreen(pc, 1);
  for (size_t at = 0; at < whole.size(); ++at) {
    for (char v : values) {
      std::string bytes = whole;
      bytes[at] = v;
      try {
        // Settings are applied only after Loaded, since a refused file has brought none.
        if (Load(pc, bytes) == LoadResult::Loaded) ApplyLoadedSettings(pc.program());
      } catch (const platform::ProgramError&) {
        // Reported by the error handler; what matters is that nothing else happens.
      }
    }
  }
  // One program has been through every damaged variant by now. Opening the undamaged bytes shows
  // that nothing of them lingers.
  Open(pc, whole);
  ExpectSampleLoaded(pc.program(), Sample(), "after the damaged files");
}

// ------------------------------------------------------------ damaged files

TEST(LoadDrawing, RefusesReportsOrMendsEveryDamagedFileAndTheProgramGoesOn) {
  const Sample good;
  for (const testing::BadFile& c : testing::BadFiles()) {
    Harness pc("x");  // the key after a refusal or a reset window
    EnterDrawingScreen(pc, 1);
    // Stays empty when Load throws, so a refusal, which is a normal return, cannot be confused
    // with a failure.
    std::optional<LoadResult> result;
    const auto failure = FailureOf([&] {
      result = Load(pc, c.bytes);
      if (result == LoadResult::Loaded) ApplyLoadedSettings(pc.program());
    });
    // Each outcome is a different promise: refused after a message, stopped by an error of a given
    // kind, opened unchanged, opened with the default window, or opened as an empty drawing.
    switch (c.outcome) {
      case Outcome::Refused:
        EXPECT_FALSE(failure) << c.name;
        EXPECT_EQ(result, LoadResult::Refused) << c.name;
        EXPECT_EQ(pc.Row(1), Blank(80)) << c.name;  // the screen is cleared after the key
        break;
      case Outcome::OutOfRange:
      case Outcome::EarlyEnd:
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, c.outcome == Outcome::OutOfRange ? ErrorKind::IndexOutOfRange : ErrorKind::ReadPastEnd)
            << c.name;
        EXPECT_EQ(failure->place, FailurePlace::LoadDrawing) << c.name;
        // Nothing of the damaged file reached the tables.
        EXPECT_EQ(pc.program().state(slot::turnAngle), 0) << c.name;
        // The turn angle belongs to the header and the line ends to the tables after it. Both
        // still at 0 means that loading does not store values while it is still reading, so a
        // failure midway leaves no half-loaded drawing.
        EXPECT_EQ(pc.program().drawing.lineEnds(1, 1), 0) << c.name;
        break;
      case Outcome::Opens:
        EXPECT_FALSE(failure) << c.name;
        ExpectSampleLoaded(pc.program(), good, c.name);
        break;
      case Outcome::DefaultWindow: {
        EXPECT_FALSE(failure) << c.name;
        // The expectation is the good sample with its window replaced, so this case also shows
        // that the rest of the drawing arrives untouched.
        Sample mended = good;
        mended.window[0] = mended.window[1] = -3000.0f;
        mended.window[2] = mended.window[3] = 3000.0f;
        ExpectSampleLoaded(pc.program(), mended, c.name);
        break;
      }
      case Outcome::Template: {
        // A new, empty drawing with the template's settings.
        EXPECT_FALSE(failure) << c.name;
        const Program& p = pc.program();
        EXPECT_EQ(p.drawing.hasImage, 0) << c.name;
        EXPECT_EQ(p.drawing.nextLine, 1) << c.name;
        EXPECT_EQ(p.drawing.nextPoint, 1) << c.name;
        EXPECT_EQ(p.drawing.lineEnds(1, 1), 0) << c.name;
        EXPECT_EQ(p.drawing.nameGrid(1, 1), "[]") << c.name;
        EXPECT_EQ(p.state(slot::turnAngle), good.turn) << c.name;
        EXPECT_EQ(p.state(slot::backgroundColour), good.background) << c.name;
        break;
      }
    }
    // The same program then opens a good drawing as if nothing had happened.
    Open(pc, good.Encode());
    ExpectSampleLoaded(pc.program(), good, std::string("after ") + c.name);
  }
}

TEST(ApplyLoadedSettings, AWindowThatCannotBeDrawnIsResetAndSaidToBeSoOverTheLines) {
  std::string bytes = Sample().Encode();
  // The window is four 4-byte reals, so offset 12 is the fourth, the second y. Giving it the value
  // of the first y leaves a window of height zero.
  PutReal(bytes, kWindowAt + 12, Sample().window[1]);  // no height
  for (int mode : {1, 3, 20}) {
    const std::string label = "mode " + std::to_string(mode);
    Harness pc("");  // no key: the wait ends the run with the message shown
    EnterDrawingScreen(pc, mode);
    // Loading accepts such a window; it is judged when the settings are applied. The drawing is
    // therefore complete in memory by the time the message appears.
    ASSERT_EQ(Load(pc, bytes), LoadResult::Loaded) << label;
    EXPECT_THROW(ApplyLoadedSettings(pc.program()), platform::ProgramEnd) << label;
    EXPECT_EQ(pc.Row(1), "Window in file unusable, reset to -3000..3000. Press a key." + Blank(80 - 59)) << label;
    // The slot is 1 while the message waits for its key and back to 0 once the key has come, as
    // the end of this test checks.
    EXPECT_EQ(pc.program().state(slot::messagePending), 1) << label;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(pc.program().view.windowCopy(i), i <= 2 ? -3000.0f : 3000.0f) << label;
    EXPECT_EQ(pc.program().drawing.nextLine, 4) << label;

    // The lines stand behind the message as in a drawing of that window.
    std::string sound = Sample().Encode();
    for (size_t k = 0; k < 4; ++k) PutReal(sound, kWindowAt + 4 * k, k < 2 ? -3000.0f : 3000.0f);
    Harness reference("");
    EnterDrawingScreen(reference, mode);
    Open(reference, sound);
    const auto& info = pc.screen().Info();
    const int top = pc.program().state(slot::drawTop);
    // The comparison begins at the top of the drawing area, because the message row above it
    // differs between the two screens. With one byte for each pixel, row times width is the
    // offset.
    const size_t from = size_t(top) * size_t(info.width), to = size_t(info.width) * size_t(info.height);
    EXPECT_TRUE(std::equal(pc.screen().VisiblePixels() + from, pc.screen().VisiblePixels() + to,
                           reference.screen().VisiblePixels() + from))
        << label;
  }
  // After the key the message is gone and the next save writes the default window.
  Harness pc("x");
  EnterDrawingScreen(pc, 1);
  testing::Open(pc, bytes);
  EXPECT_EQ(pc.Row(1), Blank(80));
  EXPECT_EQ(pc.program().state(slot::messagePending), 0);
  const DrawingRecord saved = RecordOf(pc.program());
  EXPECT_EQ(saved.header.windowY1, -3000.0f);
  EXPECT_EQ(saved.header.windowY2, 3000.0f);
}

TEST(ApplyLoadedSettings, AHasImageOtherThan0Or1ShowsTheLines) {
  // Returns a copy of the pixels, because the harness that owns the screen is gone when the
  // function returns.
  const auto screen = [](int hasImage) {
    Sample sample;
    sample.hasImage = hasImage;
    Harness pc("");
    EnterDrawingScreen(pc, 1);
    Open(pc, sample.Encode());
    const auto& info = pc.screen().Info();
    return std::vector<uint8_t>(pc.screen().VisiblePixels(), pc.screen().VisiblePixels() + info.width * info.height);
  };
  const std::vector<uint8_t> withLines = screen(1);
  // Without a visible difference between lines and no lines, the comparisons below would prove
  // nothing.
  EXPECT_NE(withLines, screen(0));
  // 256 has a low byte of zero, so it would count as no image if just that byte were tested.
  for (int hasImage : {2, -1, 256}) EXPECT_EQ(screen(hasImage), withLines) << "hasImage " << hasImage;
}

// memoryFull is set from 3000 lines or 6000 points on, whichever comes first, and slot 63 from
// 1000 rows on. Larger counts, such as 3100 lines, still load in full and start out full.
TEST(ApplyLoadedSettings, ALoadedDrawingCanStartFull) {
  const struct {
    int lines, points, rows, memoryFull, slot63;
  } cases[] = {
      {2999, 5998, 0, 0, 0}, {3000, 6000, 0, 1, 0}, {3100, 6200, 0, 1, 0}, {1, 2, 999, 0, 0},  {1, 2, 1000, 0, 1},
      {1, 2, 1100, 0, 1},    {1, 5999, 0, 0, 0},    {1, 6000, 0, 1, 0},    {2, 6200, 0, 1, 0},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.lines) + " lines, " + std::to_string(c.points) + " points, " +
                              std::to_string(c.rows) + " rows";
    Harness pc("");
    EnterDrawingScreen(pc, 1);
    Open(pc, DrawingOf(c.lines, c.points, c.rows));
    EXPECT_EQ(pc.program().drawing.nextLine, c.lines + 1) << label;
    EXPECT_EQ(pc.program().drawing.nextPoint, c.points + 1) << label;
    EXPECT_EQ(pc.program().state(slot::memoryFull), c.memoryFull) << label;
    EXPECT_EQ(pc.program().state(slot::slot63), c.slot63) << label;
  }
}

TEST(RunCursor, ADrawingWhosePointTableFillsFirstSaysMaximumMemoryOnEveryEnter) {
  // A new line takes two points, and drawing goes on while fewer than 6000 are used. From 5996 two
  // lines fit, reaching 5998 and then 6000. From 5999 one still fits and ends at 6001, so the
  // point count may pass the limit by one.
  const struct {
    int lines, points;
    int drawable;  // lines that can still be drawn
  } cases[] = {
      {1, 5996, 2}, {1, 5998, 1}, {1, 5999, 1}, {1, 6000, 0}, {2, 6200, 0}, {2999, 5998, 1},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.lines) + " lines, " + std::to_string(c.points) + " points";
    std::string keys;
    // The loop runs once more than there are lines to draw: with two drawable lines it gives three
    // Enters, the last of them answering the message. One fewer and the run would end waiting for
    // a key.
    for (int k = 0; k <= c.drawable; ++k) keys += "{Enter}";  // the lines, then the key after the message
    Harness pc(keys);
    EnterDrawingScreen(pc, 1);
    Open(pc, DrawingOf(c.lines, c.points, 0));
    Program& p = pc.program();
    p.state(slot::cursorMode) = 2;
    const auto failure = FailureOf([&] { RunCursor(p); });
    EXPECT_FALSE(failure) << label;
    EXPECT_EQ(p.drawing.nextLine, c.lines + c.drawable + 1) << label;
    EXPECT_EQ(p.drawing.nextPoint, c.points + 2 * c.drawable + 1) << label;
    EXPECT_EQ(p.state(slot::memoryFull), 1) << label;
    // Drawing again: the message at once, without a line or a failure.
    EXPECT_THROW(RunCursor(p), platform::ProgramEnd) << label;
    // No key is left for this second run, so it ends at the wait and the message can still be read
    // from the row.
    EXPECT_EQ(pc.Row(1).substr(0, 29), "Maximum memory. Press a key. ") << label;
    // The count is the same as after the first run, so the refusal comes before anything is added
    // to the tables.
    EXPECT_EQ(p.drawing.nextLine, c.lines + c.drawable + 1) << label;
  }
}

}  // namespace
}  // namespace korvane
