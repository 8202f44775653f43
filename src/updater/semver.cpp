/*
 * Parses semantic version text into a Version and orders two Versions by precedence. parse_version
 * checks and drops build metadata after the first '+', splits a pre-release off at the first '-',
 * and then needs exactly three numeric core parts. compare_versions compares those numbers, then
 * puts a release above its pre-releases, then compares identifiers pairwise through
 * compare_identifiers.
 */
#include "updater/semver.h"

#include <algorithm>
#include <charconv>

namespace nestglow::updater {

namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

bool has_leading_zero(std::string_view digits) { return digits.size() > 1 && digits.front() == '0'; }

// Digits only, no leading zero, and the value must fit in 64 bits: from_chars reports
// 18446744073709551616 as out of range, which gives nothing.
std::optional<std::uint64_t> parse_number(std::string_view text) {
  if (!is_digits(text) || has_leading_zero(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Always gives at least one part and keeps empty ones: "1..2" gives "1", "", "2", so callers
// reject empty identifiers through is_identifier or parse_number.
std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Relies on numeric identifiers having no leading zeros, as parse_version ensures. A longer digit
// string is then the larger number, and equal lengths compare as text, so "9" < "10" and "12" <
// "19" with no overflow at any length.
std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_numeric = is_digits(a);
  const bool b_numeric = is_digits(b);
  if (a_numeric && b_numeric) {
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  // Build identifiers are checked even though they are then discarded, so "1.0.0+a..b" fails.
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    for (const auto identifier : split_dots(text.substr(plus + 1))) {
      if (!is_identifier(identifier)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  std::string_view prerelease;
  // Any '-' left in the core would fail parse_number, so the first one starts the pre-release:
  // "1.2.3-rc-1" has the single identifier "rc-1".
  const std::size_t dash = text.find('-');
  const bool has_prerelease = dash != std::string_view::npos;
  if (has_prerelease) {
    prerelease = text.substr(dash + 1);
    text = text.substr(0, dash);
  }

  const auto core = split_dots(text);
  if (core.size() != 3) return std::nullopt;
  const auto major = parse_number(core[0]);
  const auto minor = parse_number(core[1]);
  const auto patch = parse_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;

  Version version{*major, *minor, *patch, {}};
  if (has_prerelease) {
    for (const auto identifier : split_dots(prerelease)) {
      if (!is_identifier(identifier)) return std::nullopt;
      if (is_digits(identifier) && has_leading_zero(identifier)) return std::nullopt;
      version.prerelease.emplace_back(identifier);
    }
  }
  return version;
}

std::strong_ordering compare_versions(const Version& a, const Version& b) {
  if (const auto order = a.major <=> b.major; order != 0) return order;
  if (const auto order = a.minor <=> b.minor; order != 0) return order;
  if (const auto order = a.patch <=> b.patch; order != 0) return order;
  if (a.prerelease.empty() != b.prerelease.empty()) {
    return a.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  const std::size_t shared = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < shared; ++i) {
    if (const auto order = compare_identifiers(a.prerelease[i], b.prerelease[i]); order != 0) return order;
  }
  // All shared identifiers are equal, so the longer list is greater: 1.0.0-alpha < 1.0.0-alpha.1.
  // Two releases end here as equal.
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace nestglow::updater
