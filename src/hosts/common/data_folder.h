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

// The folder of the files that came with the program: ../share/korvane from
// the folder of the program's own file, in the build tree as in an
// installed package.
std::filesystem::path ShippedDataFolder();

// A file that came with the program and that a data folder gets a copy of
// when it holds none: the default template, and the setup an installer
// writes (VGA, drawings in B:), so that a first start opens in colour.
struct ShippedFile {
  const char* name;
  const char* what;
};
inline constexpr ShippedFile kShippedFiles[] = {
    {"KORVANE.TMP", "default template"},
    {"KORVANE.CFG", "default setup"},
};

// Makes `folder` when it is missing and copies each of kShippedFiles from
// `shipped` into it when it holds none of that name (in any case of the
// name); a file there is never replaced. Returns what went wrong, or an
// empty text; without a template the program then says "File not found."
// for a new drawing, and without a setup it starts in black and white.
std::string PrepareDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped);

}  // namespace korvane::platform
