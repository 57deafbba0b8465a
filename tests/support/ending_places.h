#pragma once
// Screen loops for tests that run one screen and look at where it goes: the
// places it may go to only note that they were reached and end the run.
#include <initializer_list>
#include <optional>

#include "ui/screen_loop.h"

namespace korvane::testing {

inline void EndAt(ScreenLoop& loop, std::optional<Place>& reached, Place place) {
  loop.Register(place, [&reached, place](Program&) {
    reached = place;
    return Place::End;
  });
}

inline void EndAt(ScreenLoop& loop, std::optional<Place>& reached, std::initializer_list<Place> places) {
  for (const Place place : places) EndAt(loop, reached, place);
}

inline void EndAtEveryPlace(ScreenLoop& loop, std::optional<Place>& reached) {
  for (int p = 0; p < int(Place::Count); ++p) EndAt(loop, reached, Place(p));
}

}  // namespace korvane::testing
