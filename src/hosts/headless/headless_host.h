#pragma once
// The headless host's part of starting the PC: the key script and the folder
// the dumps go to, read from the host options.
#include "hosts/common/host.h"

namespace korvane::platform {

// Reads and parses the key script and checks the dump folder; a fault in
// either is an OptionsError.
OpenBackend ChooseHeadless(const HostOptions& options);

}  // namespace korvane::platform
