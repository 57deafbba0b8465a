#pragma once
// Where F12 puts its screenshots: the user's pictures folder as the desktop
// names it (the XDG user folders), else the program's data folder. Plain
// text and paths, kept apart from SDL and the environment so that it can be tested.
#include <filesystem>
#include <string>

namespace korvane::platform {

// XDG_PICTURES_DIR as a user-dirs.dirs file sets it ("$HOME/Pictures" or an
// absolute path, in double quotes), with $HOME replaced by `home`; empty
// when the file sets none or sets one that is neither.
std::string PicturesDirIn(const std::string& userDirs, const std::string& home);

// The folder of `environment` (XDG_PICTURES_DIR) when it is an absolute path,
// else that of `userDirs` (the text of the config folder's user-dirs.dirs),
// else `dataFolder`.
std::filesystem::path PicturesFolder(const char* environment, const std::string& userDirs, const std::string& home,
                                     const std::filesystem::path& dataFolder);

}  // namespace korvane::platform
