#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict reading of a vault registry document: checks that the text is one JSON value
// and takes out only the vaults' ids and paths, without building the rest of the document.
namespace nestglow::vaults {

// At most this many arrays and objects may be open at once.
inline constexpr int kMaxNesting = 128;

// One member of the "vaults" object: its name and, when its value is an object whose
// (last) "path" member holds a string, that string.
struct RegisteredVault {
  std::string id;
  std::optional<std::string> path;
};

// The members of the top-level object's (last) "vaults" member, in ascending byte order of
// their names, a later member with the same name replacing an earlier one; none when there
// is no such object. Nothing when the text is not strict JSON: one value, only JSON white
// space around it, no comments, no byte order mark, nesting within kMaxNesting. Numbers are
// checked for form only, so one beyond the range of a double is accepted.
std::optional<std::vector<RegisteredVault>> scan_registry(std::string_view text);

}  // namespace nestglow::vaults
