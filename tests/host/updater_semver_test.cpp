/*
 * Checks parse_version and compare_versions against semantic versioning precedence through three
 * parameterized suites: pairs that must order strictly, pairs differing only in build metadata
 * that must compare equal, and strings that must not parse. Each pair is parsed under an assertion
 * first, so a parse failure names the offending string rather than surfacing as a wrong
 * comparison. A final test checks the fields a parsed version keeps.
 */
#include "updater/semver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace nestglow::updater {
namespace {

// A test name made of the case's versions, with every character but letters and digits as "_".
std::string case_name(std::string text) {
  // gtest test names may hold only letters, digits and underscores. "1.0.0-rc.1" becomes
  // "1_0_0_rc_1".
  for (char& c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

struct OrderCase {
  std::string lower;
  std::string higher;
};

class SemverOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SemverOrder, LowerComesBeforeHigher) {
  const auto lower = parse_version(GetParam().lower);
  const auto higher = parse_version(GetParam().higher);
  ASSERT_TRUE(lower.has_value()) << GetParam().lower;
  ASSERT_TRUE(higher.has_value()) << GetParam().higher;
  // Checking both directions rules out a compare that only tells equal from unequal.
  EXPECT_EQ(compare_versions(*lower, *higher), std::strong_ordering::less);
  EXPECT_EQ(compare_versions(*higher, *lower), std::strong_ordering::greater);
}

// Components compare as numbers, so 1.9.0 is below 1.10.0. A prerelease is below its release.
// Numeric identifiers are below alphanumeric ones. Letters compare by ASCII, so Z is below a. "a"
// is below "a-b" as a shorter identifier. The last pair sits at the top of the 64-bit unsigned
// range.
INSTANTIATE_TEST_SUITE_P(
    Precedence, SemverOrder,
    ::testing::Values(OrderCase{"0.1.5", "0.2.0"}, OrderCase{"0.1.5", "0.1.6"}, OrderCase{"0.9.9", "1.0.0"},
                      OrderCase{"1.9.0", "1.10.0"}, OrderCase{"1.0.9", "1.0.10"}, OrderCase{"2.0.0", "10.0.0"},
                      OrderCase{"1.0.0-alpha", "1.0.0"}, OrderCase{"0.2.0-rc.1", "0.2.0"},
                      OrderCase{"0.1.5", "0.2.0-rc.1"}, OrderCase{"1.0.0-alpha", "1.0.0-alpha.1"},
                      OrderCase{"1.0.0-alpha.1", "1.0.0-alpha.beta"}, OrderCase{"1.0.0-alpha.beta", "1.0.0-beta"},
                      OrderCase{"1.0.0-beta", "1.0.0-beta.2"}, OrderCase{"1.0.0-beta.2", "1.0.0-beta.11"},
                      OrderCase{"1.0.0-beta.11", "1.0.0-rc.1"}, OrderCase{"1.0.0-rc.1", "1.0.0"},
                      OrderCase{"1.0.0-9", "1.0.0-10"}, OrderCase{"1.0.0-99", "1.0.0-a"},
                      OrderCase{"1.0.0-Z", "1.0.0-a"}, OrderCase{"1.0.0-a.b", "1.0.0-a-b"},
                      OrderCase{"18446744073709551614.0.0", "18446744073709551615.0.0"}),
    [](const auto& info) { return case_name(info.param.lower + "_below_" + info.param.higher); });

struct SameCase {
  std::string a;
  std::string b;
};

class SemverSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(SemverSame, BuildMetadataPlaysNoPart) {
  const auto a = parse_version(GetParam().a);
  const auto b = parse_version(GetParam().b);
  ASSERT_TRUE(a.has_value()) << GetParam().a;
  ASSERT_TRUE(b.has_value()) << GetParam().b;
  // The build metadata after "+" must be ignored, even when it differs in length or in its number
  // of identifiers.
  EXPECT_EQ(compare_versions(*a, *b), std::strong_ordering::equal);
}

INSTANTIATE_TEST_SUITE_P(Precedence, SemverSame,
                         ::testing::Values(SameCase{"0.1.5", "0.1.5"}, SameCase{"0.1.5", "0.1.5+build.7"},
                                           SameCase{"1.0.0-rc.1+a", "1.0.0-rc.1+b.2"},
                                           SameCase{"1.0.0+001", "1.0.0+exp.sha.5114f85"}),
                         [](const auto& info) { return case_name(info.param.a + "_as_" + info.param.b); });

class SemverInvalid : public ::testing::TestWithParam<std::string> {};

TEST_P(SemverInvalid, IsRejected) { EXPECT_FALSE(parse_version(GetParam()).has_value()) << GetParam(); }

// Rejected strings include leading zeros in numbers and in numeric prerelease identifiers, empty
// identifiers, underscores, surrounding spaces, a "v" prefix, an empty prerelease or build part
// after "-" or "+", and one past the 64-bit unsigned maximum.
INSTANTIATE_TEST_SUITE_P(Rejected, SemverInvalid,
                         ::testing::Values("", "1", "1.0", "1.0.0.0", "v1.0.0", " 1.0.0", "1.0.0 ", "01.0.0", "1.00.0",
                                           "1.0.01", "1.0.0-", "1.0.0+", "1.0.0-alpha..1", "1.0.0-01", "1.0.0-alpha_1",
                                           "1.0.0+build..1", "1.0.0+b_1", "-1.0.0", "1.-0.0", "a.b.c", "1.0.x",
                                           "18446744073709551616.0.0", "1..0"));

TEST(SemverParse, KeepsNumbersAndPrereleaseIdentifiers) {
  // The prerelease is kept as separate strings, with "0" kept as text. "x-y" stays one identifier
  // because "-" is allowed inside it. The build metadata is not checked here.
  const auto version = parse_version("12.3.45-rc.0.x-y+meta");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->major, 12u);
  EXPECT_EQ(version->minor, 3u);
  EXPECT_EQ(version->patch, 45u);
  EXPECT_EQ(version->prerelease, (std::vector<std::string>{"rc", "0", "x-y"}));
}

}  // namespace
}  // namespace nestglow::updater
