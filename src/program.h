#pragma once
// The program on whatever PC a host gives it: every layer's screens
// registered with the screen loop, then the run from the title screen on.
#include "pc/pc.h"

namespace korvane {

void RunKorvane(platform::Pc& pc);

}  // namespace korvane
