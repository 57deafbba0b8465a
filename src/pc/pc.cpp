#include "pc/pc.h"

#include "pc/errors.h"

namespace korvane::platform {

Key Pc::WaitKey() {
  for (;;) {
    const Key key = backend_.NextKey(screen_);
    if (!key.IsBreak()) return key;
    if (!breakTrapped_ && key == Key::CtrlBreak()) throw ProgramEnd{};
    if (!breakTrapped_) return key;  // Ctrl+C untrapped is just character 3
  }
}

}  // namespace korvane::platform
