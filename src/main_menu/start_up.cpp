#include "main_menu/start_up.h"

#include <memory>

#include "main_menu/error_handler.h"
#include "main_menu/information_pages.h"
#include "main_menu/main_menu.h"
#include "main_menu/template_menu.h"
#include "main_menu/title_screen.h"
#include "ui/screen_loop.h"
#include "ui/text_menu.h"

namespace korvane {

Place StartUp(Program& program) {
  platform::Display& screen = program.Screen();
  screen.SetMode(platform::ScreenMode::Text);
  screen.SetPages(0, 0);
  screen.Clear();
  program.pc.TrapBreakKeys();
  program.session = SessionState{};
  program.session.givenDrawing = program.pc.CommandLine();
  program.menu.currentRow = 5;
  return Place::ReadSetup;
}

Place StartUpLabels(Program& program) {
  FillTextMenuLabels(program.labels);
  return Place::TitleScreen;
}

void RegisterShellScreens(ScreenLoop& loop) {
  loop.Register(Place::StartUp, StartUp);
  loop.Register(Place::StartUpLabels, StartUpLabels);
  loop.Register(Place::TitleScreen, [](Program& p) {
    BuildTitleScreen(p.Screen(), p.session);
    return Place::MainMenu;
  });
  loop.Register(Place::MainMenu, [](Program& p) {
    const Place next = ShowMainMenu(p);
    // A drawing named at start opens once, the first time the main menu is up.
    return p.session.givenDrawing.empty() ? next : Place::GivenDrawing;
  });
  loop.Register(Place::MainMenuKeys, RunMainMenu);
  loop.Register(Place::QuitMenu, QuitMenu);
  loop.Register(Place::InformationPages, InformationPages);
  // The template menu's own file lists, allocated once with its screen; shared, because a Screen is copied.
  auto lists = std::make_shared<FileSelectLists>();
  loop.Register(Place::TemplateMenu, [lists](Program& p) { return TemplateMenu(p, *lists); });
}

void RunProgram(platform::Pc& pc, const ScreenLoop& loop) {
  // Every table of the program, allocated once for the whole run.
  const auto program = std::make_unique<Program>(pc);
  loop.Run(*program, Place::StartUp, HandleError);
}

}  // namespace korvane
