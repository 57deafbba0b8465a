#include "pc/short_names.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string_view>

#include "pc/dos_files.h"

namespace korvane::platform {
namespace {

// A character DOS allows in a name is one that makes a one-character name.
bool Allowed(char c) { return IsValidDosName(std::string_view(&c, 1)); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One part of a long name in the characters of a DOS name.
std::string DosCharacters(std::string_view part) {
  std::string out;
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ' || c == '.') continue;
    if (byte >= 0x80 && byte < 0xC0) continue;  // the rest of a UTF-8 character already turned into '_'
    out += Allowed(c) ? Upper(c) : '_';
  }
  return out;
}

// The short name with the tail ~n.
std::string Numbered(const std::string& base, const std::string& extension, unsigned n) {
  const std::string tail = "~" + std::to_string(n);
  const std::string name = base.substr(0, 8 - tail.size()) + tail;
  return extension.empty() ? name : name + "." + extension;
}

}  // namespace

std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames) {
  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });

  std::vector<std::string> names(hostNames.size());
  std::set<std::string> taken;
  std::vector<size_t> longNames;
  std::map<std::string, unsigned> nextNumber;  // by the first six characters of the base and the extension
  // 8.3 names first, so that no short name can take the name of a file that has it.
  for (const size_t i : order) {
    const std::string& host = hostNames[i];
    std::string upper(host.size(), ' ');
    std::transform(host.begin(), host.end(), upper.begin(), Upper);
    if (IsValidDosName(host) && taken.insert(upper).second)
      names[i] = upper;
    else
      longNames.push_back(i);
  }
  for (const size_t i : longNames) {
    std::string_view host = hostNames[i];
    host.remove_prefix(std::min(host.find_first_not_of('.'), host.size()));
    const size_t dot = host.rfind('.');
    std::string base = DosCharacters(host.substr(0, dot));
    const std::string extension =
        dot == std::string_view::npos ? std::string() : DosCharacters(host.substr(dot + 1)).substr(0, 3);
    if (base.empty()) base = "_";
    // Names whose bases share the first six characters and whose extensions
    // are the same try the same short names in the same order, so each such
    // group goes on from the number after its last: a folder of thousands of
    // "Screenshot ..." files is named in one pass, not in a square of tries.
    // A folder of n names leaves one of the numbers 1 to n + 1 free.
    unsigned& next = nextNumber.try_emplace(base.substr(0, 6) + "." + extension, 1u).first->second;
    for (unsigned n = next;; ++n) {
      std::string name = Numbered(base, extension, n);
      if (taken.insert(name).second) {
        names[i] = std::move(name);
        next = n + 1;
        break;
      }
    }
  }
  return names;
}

}  // namespace korvane::platform
