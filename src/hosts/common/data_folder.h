#pragma once
// The program's own folder, drive C:, when the command line names none: as
// an installed Linux program keeps its files, in the user's data folder.
#include <filesystem>
#include <string>

namespace korvane::platform {

// $XDG_DATA_HOME/korvane, or ~/.local/share/korvane when XDG_DATA_HOME is
// unset, empty or relative (as the XDG base directories have it). Either
// variable may be null; without a home the user database gives it.
std::filesystem::path DataFolder(const char* xdgDataHome, const char* home);

// The default template that came with the program: ../share/korvane/KORVANE.TMP
// from the folder of the program's own file, in the build tree as in an
// installed package.
std::filesystem::path DefaultTemplateFile();

// Makes `folder` when it is missing and copies `defaultTemplate` into it when
// it holds no KORVANE.TMP (in any case of the name). Returns what went wrong,
// or an empty text; the program then says "File not found." for a new drawing.
std::string PrepareDataFolder(const std::filesystem::path& folder, const std::filesystem::path& defaultTemplate);

}  // namespace korvane::platform
