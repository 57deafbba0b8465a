#include "ui/key_wait.h"

#include <string>

namespace korvane {

platform::Key WaitKey(platform::Pc& pc, StateTable& state) {
  const platform::Key key = pc.WaitKey();
  if (IsSet(state, slot::messagePending)) {
    pc.Screen().Locate(1, 1);
    pc.Screen().Print(std::string(68, ' '));
  }
  SetFlag(state, slot::messagePending, false);
  return key;
}

platform::Key WaitKeyPaced(platform::Pc& pc, StateTable& state) {
  const platform::Key key = pc.WaitKey();
  // A pause measured from the key on the clock that runs on, so midnight cannot shorten it.
  if (IsSet(state, slot::pacedKeys)) pc.Pause(0.1);
  return key;
}

}  // namespace korvane
