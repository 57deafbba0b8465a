#pragma once
// The desktop host: the program in an SDL window, or headless from a key
// script when the options say --headless.
#include <functional>

#include "pc/pc.h"

namespace korvane::platform {

int RunOnDesktop(int argc, char** argv, const std::function<void(Pc&)>& program);

}  // namespace korvane::platform
