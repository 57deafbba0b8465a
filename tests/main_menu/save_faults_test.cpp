// Every save of the program, failed at each of its steps in turn: the open,
// the write at bytes across the file, the close and the putting in place,
// each with a full disk and with a media error. The old file must stay byte
// for byte, no temporary file may remain, the error's words show and the
// program goes on at the menu the save was chosen from.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawing/drawing_screen.h"
#include "main_menu/error_handler.h"
#include "main_menu/settings_screens.h"
#include "main_menu/start_up.h"
#include "main_menu/title_screen.h"
#include "native_formats/setup_file.h"
#include "native_formats/template_file.h"
#include "support/drawing_files.h"
#include "ui/screen_loop.h"
#include "ui/text_menu.h"

namespace korvane {
namespace {

using platform::DosFiles;
using platform::ErrorKind;
using testing::Harness;
namespace fs = std::filesystem;

// SAVE FILE is the tenth command of the image menu.
const std::string kSaveFileKeys = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";

// A drawing on the drawing screen that differs from `old`, the file it
// replaces (none for a new drawing): one line more than the file holds.
void DrawingOnScreen(Harness& pc, const std::optional<std::string>& old) {
  Program& p = pc.program();
  p.session.displayMode = 1;
  p.session.drawingName = "PLAN";
  p.session.drawingDirectory = "B:";
  p.session.errorContext = error_context::kChooseDrawing;
  if (old) testing::WriteFile(testing::DrawingFile(pc), *old);
  WriteTemplate(pc.files(), "C:KORVANE.TMP", DefaultTemplate());
  ASSERT_EQ(DrawingScreenEntry(p, old ? "B:PLAN.KVN" : "KORVANE.TMP"), Place::ImageMenu);
  AddLine(p.drawing, p.state, {100, 0, 0}, {200, 300, -400}, {}, {});
}

// The image menu's command column, and the main menu's title in its panel.
constexpr const char* kImageMenu = "SAVE FILE";
constexpr const char* kMainMenu = "║ MAIN MENU";

struct Save {
  const char* name;
  std::optional<std::string> old;  // the file on the disk before the save
  // Puts the program where the save is chosen and gives the host file it writes.
  std::function<fs::path(Harness&, const std::optional<std::string>&)> prepare;
  Place start;
  std::string keys;  // from `start` to the save
  const char* menu;  // what the menu the save was chosen from shows, and a failure brings back
};

std::vector<Save> Saves() {
  const auto drawing = [](Harness& pc, const std::optional<std::string>& old) {
    DrawingOnScreen(pc, old);
    return testing::DrawingFile(pc);
  };
  const auto setup = [](Harness& pc, const std::optional<std::string>& old) {
    Program& p = pc.program();
    p.session.displayMode = 3;
    p.session.drawingDirectory = "C:\\PLANS";
    testing::WriteFile(pc.folder() / kSetupFileName, *old);
    FillTextMenuLabels(p.labels);
    BuildTitleScreen(p.Screen(), p.session);
    return pc.folder() / kSetupFileName;
  };
  const auto templateFile = [](Harness& pc, const std::optional<std::string>& old) {
    Program& p = pc.program();
    testing::WriteFile(pc.folder() / "drawings" / "PLAN.KVN", testing::DrawingOf(50, 100, 0));
    testing::WriteFile(pc.folder() / kTemplateFileName, *old);
    FillTextMenuLabels(p.labels);
    BuildTitleScreen(p.Screen(), p.session);
    return pc.folder() / kTemplateFileName;
  };
  // A template the drawing's own settings cannot give, so that the save changes it.
  TemplateValues oldTemplate = DefaultTemplate();
  oldTemplate.turnAngle = 123;
  return {
      {"a drawing of 50 lines", testing::DrawingOf(50, 100, 0), drawing, Place::ImageMenu, kSaveFileKeys, kImageMenu},
      {"a drawing of 3000 lines", testing::DrawingOf(3000, 6000, 0), drawing, Place::ImageMenu, kSaveFileKeys,
       kImageMenu},
      {"a new drawing", std::nullopt, drawing, Place::ImageMenu, kSaveFileKeys, kImageMenu},
      {"SAVE SETUP", EncodeSetup({1, "A:"}), setup, Place::SaveSetupMenu, "{Down}{Enter}", kMainMenu},
      {"a template", EncodeTemplate(oldTemplate), templateFile, Place::TemplateMenu, "{Down}{Enter}{Enter}", kMainMenu},
  };
}

struct Fault {
  DosFiles::Step step;
  uint64_t after;
  std::string Label() const {
    switch (step) {
      case DosFiles::Step::Open: return "open";
      case DosFiles::Step::Write: return "write past byte " + std::to_string(after);
      case DosFiles::Step::Close: return "close";
      case DosFiles::Step::PutInPlace: return "putting in place";
      case DosFiles::Step::Read: break;
    }
    return "read";
  }
};

// The open, writes failing at the first and second byte, at each eighth of
// the file and at its last byte, the close and the putting in place.
std::vector<Fault> FaultsOf(uint64_t size) {
  std::vector<Fault> faults = {{DosFiles::Step::Open, 0}, {DosFiles::Step::Write, 0}, {DosFiles::Step::Write, 1}};
  for (uint64_t eighth = 1; eighth < 8; ++eighth) faults.push_back({DosFiles::Step::Write, size * eighth / 8});
  faults.push_back({DosFiles::Step::Write, size - 1});
  faults.push_back({DosFiles::Step::Close, 0});
  faults.push_back({DosFiles::Step::PutInPlace, 0});
  return faults;
}

ScreenLoop ProgramScreens() {
  ScreenLoop loop;
  RegisterShellScreens(loop);
  RegisterSettingsScreens(loop);
  RegisterDrawingScreens(loop);
  return loop;
}

// Runs the program from `save.start`, with its error handler, until the keys run out.
void RunFromTheSave(Harness& pc, const Save& save) {
  const ScreenLoop loop = ProgramScreens();
  EXPECT_THROW(loop.Run(pc.program(), save.start, HandleError), platform::ProgramEnd) << save.name;
}

// The folder of `file`, without the screens the key script dumped there.
std::set<std::string> FilesBeside(const fs::path& file) {
  std::set<std::string> names = testing::Entries(file.parent_path());
  for (const char* dump : {"message", "after", "final"}) {
    for (const char* kind : {".txt", ".png"}) names.erase(std::string(dump) + kind);
  }
  return names;
}

TEST(SaveFaults, EveryStepOfEverySaveMayFailAndLosesNothing) {
  for (const Save& save : Saves()) {
    // The save unhindered: its file, whose size places the write faults.
    Harness whole(save.keys + "x");
    const fs::path written = save.prepare(whole, save.old);
    RunFromTheSave(whole, save);
    const std::string saved = testing::ReadFile(written);
    ASSERT_NE(std::optional(saved), save.old) << save.name << ": the save must change the file";

    for (const Fault& fault : FaultsOf(saved.size())) {
      for (const ErrorKind kind : {ErrorKind::DiskFull, ErrorKind::MediaError}) {
        const std::string label =
            std::string(save.name) + ", " + fault.Label() + ", " + ErrorMessage(kind, FailurePlace::Elsewhere);
        Harness pc(save.keys + "{dump message}x{dump after}");
        const fs::path file = save.prepare(pc, save.old);
        const std::set<std::string> before = FilesBeside(file);
        pc.files().InjectFault(fault.step, kind, fault.after);

        RunFromTheSave(pc, save);
        const std::string words = ErrorMessage(kind, FailurePlace::Elsewhere) + " Press a key.";
        EXPECT_EQ(pc.DumpAt("message", 1, 1, int(words.size())), words) << label;
        EXPECT_NE(testing::ReadFile(pc.folder() / "after.txt").find(save.menu), std::string::npos) << label;
        if (save.old) {
          EXPECT_EQ(testing::ReadFile(file), *save.old) << label;
        } else {
          EXPECT_FALSE(fs::exists(file)) << label;
        }
        EXPECT_EQ(FilesBeside(file), before) << label;
      }
    }
  }
}

}  // namespace
}  // namespace korvane
