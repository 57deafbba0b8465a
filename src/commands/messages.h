#pragma once
// What the commands say on standard error: "korvane: FILE: what", and the
// exit statuses they end with.
#include <string>

#include "commands/host_files.h"

namespace korvane {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFileFailed = 1;
inline constexpr int kExitUsage = 2;

// "korvane: FILE: what" on stderr.
void Complain(const FileFailure& failure);
// A remark about a file that does not stop the command, in the same form.
void Note(const std::string& file, const std::string& what);
// "korvane: what" on stderr, with the way to the help; returns kExitUsage.
int UsageError(const std::string& what);

}  // namespace korvane
