#pragma once
// The sample drawings that came with the program, given to a data folder
// once, at its first start.
#include <filesystem>
#include <string>

namespace korvane::platform {

// The samples folder beside the default template: ../share/korvane/samples
// from the folder of the program's own file, in the build tree as in an
// installed package.
std::filesystem::path DefaultSamplesFolder();

// The mark a data folder keeps once it has been given the samples. Its name
// is no DOS name, so the program never lists or opens it.
inline constexpr const char* kSamplesGivenMark = ".korvane-samples";

// At the first start of the data folder `folder` (it holds no mark yet),
// copies every NAME.KVN of `samples` into its drawing directory, drawings/,
// where no drawing of that name is, in any case of its letters, as the
// program finds names; then leaves the mark, so that a sample the user
// deletes stays deleted. Without a samples folder nothing happens. Returns
// what went wrong, or an empty text; after a failed copy there is no mark,
// so the next start copies what is still missing.
std::string GiveSamplesAtFirstStart(const std::filesystem::path& folder, const std::filesystem::path& samples);

}  // namespace korvane::platform
