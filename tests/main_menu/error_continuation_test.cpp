// Where the error handler goes on, as a table of (context, place of failure,
// graphics or text) against the place and what is done to the screen first.
#include <gtest/gtest.h>

#include "main_menu/error_handler.h"

namespace korvane {
namespace {

namespace ec = error_context;
using F = FailurePlace;
using R = Recovery;

TEST(ContinuationAfter, GoesOnWhereTheContextAndThePlaceSay) {
  const struct {
    int context;
    FailurePlace place;
    bool graphics;
    Continuation next;
  } cases[] = {
      {ec::kStartUp, F::Elsewhere, false, {Place::TitleScreen, R::None}},
      {ec::kMainMenu, F::Elsewhere, false, {Place::MainMenuKeys, R::TextPageBack}},
      {ec::kTemplateMenu, F::Elsewhere, false, {Place::MainMenu, R::TextPageBack}},
      {ec::kChooseDrawing, F::Elsewhere, false, {Place::MainMenu, R::TextPageShown}},
      {ec::kChooseDrawing, F::LoadDrawing, false, {Place::MainMenu, R::TextPageShown}},
      {ec::kChooseDrawing, F::LoadDrawing, true, {Place::TitleScreen, R::BackToTextMode}},
      {ec::kChooseDrawing, F::Elsewhere, true, {Place::TitleScreen, R::BackToTextMode}},
      {ec::kImageMenu, F::Elsewhere, true, {Place::ImageMenu, R::None}},
      {ec::kSaving, F::Elsewhere, true, {Place::ImageMenu, R::None}},
      {ec::kViewMenu, F::Elsewhere, true, {Place::ViewMenu, R::None}},
      {0, F::Elsewhere, false, {Place::TitleScreen, R::None}},  // a context no screen sets
      {12, F::Elsewhere, true, {Place::TitleScreen, R::None}},
      // The setup file's read and write go on at their own places, whatever the context.
      {ec::kStartUp, F::SetupRead, false, {Place::StartUpLabels, R::SetupDefaults}},
      {ec::kMainMenu, F::SetupRead, false, {Place::StartUpLabels, R::SetupDefaults}},
      {ec::kMainMenu, F::SetupWrite, false, {Place::MainMenu, R::None}},
      {ec::kChooseDrawing, F::SetupWrite, false, {Place::MainMenu, R::None}},
  };
  for (const auto& c : cases) {
    const Continuation next = ContinuationAfter(c.context, c.place, c.graphics);
    EXPECT_EQ(next.place, c.next.place) << "context " << c.context << ", place " << int(c.place) << ", graphics "
                                        << c.graphics;
    EXPECT_EQ(next.recovery, c.next.recovery)
        << "context " << c.context << ", place " << int(c.place) << ", graphics " << c.graphics;
  }
}

}  // namespace
}  // namespace korvane
