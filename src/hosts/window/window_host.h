#pragma once
// The window host's part of starting the PC: the window's size, full screen
// and sound, read from the host options.
#include "hosts/common/host.h"

namespace korvane::platform {

OpenBackend ChooseWindow(const HostOptions& options);

}  // namespace korvane::platform
