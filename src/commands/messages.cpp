/*
 * Writes the commands' remarks and errors to standard error under one prefix, with file failures
 * worded through the same function as plain notes.
 */
#include "commands/messages.h"

#include <iostream>

namespace korvane {

void Complain(const FileFailure& failure) { Note(failure.File(), failure.what()); }

void Note(const std::string& file, const std::string& what) {
  std::cerr << "korvane: " << file << ": " << what << "\n";
}

int UsageError(const std::string& what) {
  std::cerr << "korvane: " << what << "\nRun with --help for more information.\n";
  return kExitUsage;
}

}  // namespace korvane
