#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Semantic versions (MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]) and their precedence.
namespace nestglow::updater {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // Dot-separated pre-release identifiers; empty for a release.
  std::vector<std::string> prerelease;
};

// The version written in `text`, or nothing when it is not a valid semantic version: three
// numeric parts without leading zeros, pre-release identifiers of [0-9A-Za-z-] that are not
// empty (numeric ones without leading zeros), build identifiers of the same characters.
// Build metadata is dropped, as it plays no part in precedence.
std::optional<Version> parse_version(std::string_view text);

// Precedence: the numeric parts in order, then a pre-release below its release, then the
// pre-release identifiers one by one (numbers numerically and below words, words in ASCII
// order), a shorter list below a longer one that it begins.
std::strong_ordering compare_versions(const Version& a, const Version& b);

}  // namespace nestglow::updater
