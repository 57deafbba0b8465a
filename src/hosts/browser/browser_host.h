#pragma once
// The browser host: the program on the page's canvas, with the fonts built in
// and the drives C: and B: in the page's file system (see page_drives.js).
#include <functional>

#include "pc/pc.h"

namespace korvane::platform {

int RunInBrowser(int argc, char** argv, const std::function<void(Pc&)>& program);

}  // namespace korvane::platform
