#include "ui/key_wait.h"

#include <string>

namespace korvane {

platform::Key WaitKey(platform::Pc& pc, StateTable& state) {
  const platform::Key key = pc.WaitKey();
  if (state(slot::messagePending) == 1) {
    pc.Screen().Locate(1, 1);
    pc.Screen().Print(std::string(68, ' '));
  }
  state(slot::messagePending) = 0;
  return key;
}

platform::Key WaitKeyPaced(platform::Pc& pc, StateTable& state) {
  const platform::Key key = pc.WaitKey();
  // A pause measured from the key on the clock that runs on, so midnight cannot shorten it.
  if (state(slot::pacedKeys) == 1) pc.Pause(0.1);
  return key;
}

}  // namespace korvane
