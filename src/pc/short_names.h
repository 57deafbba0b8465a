#pragma once
// Long host names under DOS short names, as PC emulators present a mounted
// folder: a host name that is not a DOS 8.3 name appears under its first
// letters, a tilde and a number ("My House.kvn" is MYHOUS~1.KVN), so that
// every file of the folder can be listed, opened and saved back.
#include <string>
#include <vector>

namespace korvane::platform {

// The DOS name of each host name of one folder, in the order given.
//
// An 8.3 name is its own name in upper case. Every other name (and an 8.3
// name that differs only in case from one before it in byte order) becomes
// base~N.EXT: the base is its part before the last dot, the extension the
// first three characters after it, both in upper case, with spaces and dots
// dropped and each other character DOS does not allow (one per UTF-8
// character) turned into '_'; N is the smallest number that no other name of
// the folder holds, and the base is cut so that base~N has at most 8
// characters. Names are given their numbers in byte order, so the same
// folder contents give the same names in every listing.
std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames);

}  // namespace korvane::platform
