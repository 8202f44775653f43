/*
 * Tests vault discovery. discover_vaults reads the registry file under a given folder, and
 * read_registry_text turns registry text into id and name pairs or an error. Parameterized cases
 * write registry bytes into a TempFolder and compare whole DiscoveryResults, covering strict JSON,
 * UTF-8, nesting and size limits, duplicate members, last-component names and case-insensitive
 * ordering. Further tests cover to_json_text, to_lower and is_valid_utf8, and then locate_appdata,
 * whose fixture clears the environment variables it reads and restores them afterwards.
 */
#include "vaults/vault_registry.h"
#include "vaults/unicode_text.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace nestglow::vaults {

// gtest finds this overload by argument lookup in Vault's namespace, so failing comparisons of
// vault lists print ids and names.
void PrintTo(const Vault& vault, std::ostream* out) { *out << "{" << vault.id << ": " << vault.name << "}"; }

namespace {

namespace fs = std::filesystem;

const fs::path kRegistryFixtures = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "registries";

// A fresh folder under the system temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "nestglow-vaults-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  // Gives every entry its owner permissions back first, since some tests strip them and remove_all
  // cannot enter or empty such a folder. Errors go to ignored, so the destructor does not throw.
  ~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

  // Writes the bytes to obsidian.json in a fixed folder below under and returns the file's path.
  // under chooses which candidate config folder the locate tests fill.
  fs::path write_registry(std::string_view bytes, const fs::path& under = {}) const {
    const fs::path folder = path_ / under / "obsidian";
    fs::create_directories(folder);
    std::ofstream(folder / "obsidian.json", std::ios::binary) << bytes;
    return folder / "obsidian.json";
  }

 private:
  fs::path path_;
};

DiscoveryResult vaults(std::vector<Vault> list) { return DiscoveryResult{std::move(list), std::nullopt}; }

// An error result always has an empty vault list.
DiscoveryResult error(std::string_view message) { return DiscoveryResult{{}, std::string(message)}; }

// Error and vaults are checked separately, so a failure shows both differences.
void expect_result(const DiscoveryResult& actual, const DiscoveryResult& expected) {
  EXPECT_EQ(actual.error, expected.error);
  EXPECT_EQ(actual.vaults, expected.vaults);
}

// Ids and paths pass through the JSON library's dump, so quotes, backslashes and non-ASCII
// characters are escaped. The last character is "{" only before the first member, so that member
// gets no comma. {{"a","/x"}} gives {"vaults":{"a":{"path":"/x"}}}.
std::string registry_with_paths(const std::vector<std::pair<std::string, std::string>>& id_and_path) {
  std::string text = R"({"vaults":{)";
  for (const auto& [id, path] : id_and_path) {
    if (text.back() != '{') text += ',';
    text += nlohmann::json(id).dump() + R"(:{"path":)" + nlohmann::json(path).dump() + "}";
  }
  return text + "}}";
}

// The registry of one vault "a" whose object holds arrays nested to `levels` levels in all.
std::string registry_nested_to(int levels) {
  // With 128 levels there are 125 arrays, and with the three objects that makes 128.
  const int arrays = levels - 3;  // the document, "vaults" and the vault itself are three
  return R"({"vaults":{"a":{"path":"/srv/Deep","extra":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}}}";
}

// Every character with the Unicode White_Space property.
const std::string kAllWhiteSpace =
    "\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
    "\u2028\u2029\u202F\u205F\u3000";

// Forty vaults whose names differ only in case, given in an order unrelated to their ids.
std::pair<std::string, DiscoveryResult> many_equal_names() {
  // (i * 7) % 4 cycles through the spellings 0, 3, 2, 1. Ids v10 to v49 all have two digits, so
  // byte order matches numeric order. The registry lists them reversed, so only a tie-break on id
  // yields the expected order.
  const std::vector<std::string> spellings = {"notes", "NOTES", "Notes", "nOtes"};
  std::vector<std::pair<std::string, std::string>> registered;
  std::vector<Vault> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "v" + std::to_string(10 + i);
    const std::string name = spellings[(i * 7) % spellings.size()];
    registered.emplace_back(id, "/srv/" + name);
    expected.push_back({id, name});
  }
  std::reverse(registered.begin(), registered.end());
  return {registry_with_paths(registered), vaults(expected)};
}

struct RegistryCase {
  std::string label;
  std::string bytes;
  DiscoveryResult expected;
};

// Prints only the label, so a failure names the case rather than dumping registry bytes.
void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.label; }

// In these cases, malformed JSON gives kRegistryNotJson, while invalid UTF-8 anywhere, even
// outside strings, gives kRegistryUnreadable. A vaults member of the wrong kind gives an empty
// list, not an error. After the value only space, tab, CR and LF may follow. Nesting of 128 levels
// is read and 129 is refused. Numbers past the double range are skipped. A later duplicate member
// replaces the earlier one, even with an unusable value.
class RegistryText : public testing::TestWithParam<RegistryCase> {};

TEST_P(RegistryText, IsReadAsExpected) {
  TempFolder appdata;
  appdata.write_registry(GetParam().bytes);
  expect_result(discover_vaults(appdata.path().string()), GetParam().expected);
}

// Names sort by to_lower bytes and then by id bytes. "note" comes before "note book", which comes
// before "notes". U+0130 lowers to "i" plus U+0307, whose lead byte is above "z", so it sorts
// after "izmir". Final sigma lowers to U+03C2, below U+03C3, so "ΟΔΟΣ" comes first. Every
// White_Space character is trimmed from names, a zero-width space is not, and blank names are left
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryText,
    testing::Values(
        RegistryCase{"empty_vaults", R"({"vaults":{}})", vaults({})},
        RegistryCase{"no_vaults_member", R"({"frame":"hidden"})", vaults({})},
        RegistryCase{"vaults_is_array", R"({"vaults":[{"path":"C:\\Notes"}]})", vaults({})},
        RegistryCase{"vaults_is_null", R"({"vaults":null})", vaults({})},
        RegistryCase{"top_level_array", R"([{"vaults":{"a":{"path":"C:\\Notes"}}}])", vaults({})},
        RegistryCase{"top_level_string", R"("vaults")", vaults({})},
        RegistryCase{"white_space_after_value", "{\"vaults\":{\"a\":{\"path\":\"/srv/Notes\"}}} \r\n\t",
                     vaults({{"a", "Notes"}})},
        RegistryCase{"stray_character_after_value", R"({"vaults":{}}})", error(kRegistryNotJson)},
        RegistryCase{"two_documents", R"({} {})", error(kRegistryNotJson)},
        RegistryCase{"nul_byte_after_value", std::string("{\"vaults\":{}}\0{", 15), error(kRegistryNotJson)},
        RegistryCase{"form_feed_after_value", "{\"vaults\":{}}\f", error(kRegistryNotJson)},
        RegistryCase{"no_break_space_after_value", "{\"vaults\":{}}\u00A0", error(kRegistryNotJson)},
        RegistryCase{"empty_file", "", error(kRegistryNotJson)},
        RegistryCase{"only_white_space", " \n ", error(kRegistryNotJson)},
        RegistryCase{"byte_order_mark", "\xEF\xBB\xBF{\"vaults\":{}}", error(kRegistryNotJson)},
        RegistryCase{"line_comment", "{\"vaults\":{}} // saved", error(kRegistryNotJson)},
        RegistryCase{"block_comment", "/* saved */ {\"vaults\":{}}", error(kRegistryNotJson)},
        RegistryCase{"trailing_comma", R"({"vaults":{"a":{"path":"/srv/Notes"},}})", error(kRegistryNotJson)},
        RegistryCase{"single_quotes", R"({'vaults':{}})", error(kRegistryNotJson)},
        RegistryCase{"not_a_number", R"({"vaults":{},"ts":NaN})", error(kRegistryNotJson)},
        RegistryCase{"escaped_lone_surrogate", R"({"vaults":{"a":{"path":"/srv/\ud800"}}})", error(kRegistryNotJson)},
        RegistryCase{"nested_128_levels", registry_nested_to(128), vaults({{"a", "Deep"}})},
        RegistryCase{"nested_129_levels", registry_nested_to(129), error(kRegistryNotJson)},
        RegistryCase{"nested_100000_levels", registry_nested_to(100000), error(kRegistryNotJson)},
        RegistryCase{"numbers_beyond_double_range_not_read",
                     R"({"vaults":{"a":{"path":"/srv/Notes","ts":1e999}},"size":-1E+400,"list":[123456789e999999]})",
                     vaults({{"a", "Notes"}})},
        RegistryCase{"number_with_leading_zero", R"({"vaults":{},"ts":017})", error(kRegistryNotJson)},
        RegistryCase{"number_with_plus_sign", R"({"vaults":{},"ts":+1})", error(kRegistryNotJson)},
        RegistryCase{"number_without_fraction_digits", R"({"vaults":{},"ts":1.})", error(kRegistryNotJson)},
        RegistryCase{"number_without_exponent_digits", R"({"vaults":{},"ts":1e+})", error(kRegistryNotJson)},
        RegistryCase{"number_without_integer_digits", R"({"vaults":{},"ts":-.5})", error(kRegistryNotJson)},
        RegistryCase{"unquoted_word", R"({"vaults":{},"open":yes})", error(kRegistryNotJson)},
        RegistryCase{"raw_tab_in_string", "{\"vaults\":{\"a\":{\"path\":\"/srv/My\tNotes\"}}}",
                     error(kRegistryNotJson)},
        RegistryCase{"unknown_escape", R"({"vaults":{"a":{"path":"/srv/\q"}}})", error(kRegistryNotJson)},
        RegistryCase{"escaped_lone_low_surrogate", R"({"vaults":{"a":{"path":"/srv/\udc00"}}})",
                     error(kRegistryNotJson)},
        RegistryCase{"unterminated_string", R"({"vaults":{"a":{"path":"/srv/Notes}}})", error(kRegistryNotJson)},
        RegistryCase{"escapes_in_names_and_paths",
                     R"({"vault\u0073":{"a\"b":{"p\u0061th":"\/srv\/\u00C9lan \ud83d\ude00\t"}}})",
                     vaults({{"a\"b", "\u00C9lan \U0001F600"}})},
        RegistryCase{"later_path_member_replaces_earlier",
                     R"({"vaults":{"a":{"path":"/srv/First","path":"/srv/Second"},"b":{"path":"/srv/B","path":7}}})",
                     vaults({{"a", "Second"}})},
        RegistryCase{"later_vaults_member_not_an_object", R"({"vaults":{"a":{"path":"/srv/A"}},"vaults":[]})",
                     vaults({})},
        RegistryCase{"invalid_byte", "{\"vaults\":{\"a\":{\"path\":\"/srv/Not\xE9s\"}}}", error(kRegistryUnreadable)},
        RegistryCase{"overlong_slash", "{\"vaults\":{\"a\":{\"path\":\"/srv\xC0\xAFNotes\"}}}",
                     error(kRegistryUnreadable)},
        RegistryCase{"encoded_surrogate", "{\"vaults\":{\"a\":{\"path\":\"/srv/\xED\xA0\x80\"}}}",
                     error(kRegistryUnreadable)},
        RegistryCase{"invalid_byte_outside_strings", "{\"vaults\":{}}\xFF", error(kRegistryUnreadable)},
        RegistryCase{"later_duplicate_replaces_earlier",
                     R"({"vaults":{"a":{"path":"/srv/First"},"b":{"path":"/srv/Other"},"a":{"path":"/srv/Second"}}})",
                     vaults({{"b", "Other"}, {"a", "Second"}})},
        RegistryCase{"later_unusable_duplicate_removes_vault",
                     R"({"vaults":{"a":{"path":"/srv/First"},"a":{"path":5}}})", vaults({})},
        RegistryCase{"later_duplicate_vaults_member", R"({"vaults":{"a":{"path":"/srv/First"}},"vaults":{}})",
                     vaults({})},
        RegistryCase{
            "unusable_vaults_left_out",
            R"({"vaults":{"n":{"path":42},"m":{"ts":1},"z":{"path":null},"s":"C:\\X","k":{"path":"/srv/Kept"}}})",
            vaults({{"k", "Kept"}})},
        RegistryCase{
            "other_members_ignored",
            R"({"vaults":{"a":{"path":"/srv/Notes","open":true,"ts":1.5e3,"extra":{"path":"/srv/Inner"}}},"path":"/srv/Top"})",
            vaults({{"a", "Notes"}})},
        RegistryCase{
            "case_insensitive_order",
            registry_with_paths({{"n", "C:\\Users\\mira\\Notes"}, {"a", "D:\\archive"}, {"z", "/home/mira/Zettel/"}}),
            vaults({{"a", "archive"}, {"n", "Notes"}, {"z", "Zettel"}})},
        RegistryCase{"equal_lower_case_names_in_id_byte_order",
                     registry_with_paths(
                         {{"v2", "/srv/notes"}, {"v1", "/srv/Notes"}, {"\u00e9", "/srv/NOTES"}, {"Zz", "/srv/nOtes"}}),
                     vaults({{"Zz", "nOtes"}, {"v1", "Notes"}, {"v2", "notes"}, {"\u00e9", "NOTES"}})},
        RegistryCase{"many_equal_names_in_id_order", many_equal_names().first, many_equal_names().second},
        RegistryCase{"shorter_prefix_first",
                     registry_with_paths({{"a", "/srv/Notes"}, {"b", "/srv/note book"}, {"c", "/srv/NOTE"}}),
                     vaults({{"c", "NOTE"}, {"b", "note book"}, {"a", "Notes"}})},
        RegistryCase{
            "non_ascii_names_by_lower_case_bytes",
            registry_with_paths({{"1", "/srv/\u00C4rger"},
                                 {"2", "/srv/apfel"},
                                 {"3", "/srv/Zebra"},
                                 {"4", "/srv/\u00E9clair"},
                                 {"5", "/srv/Eclair"}}),
            vaults({{"2", "apfel"}, {"5", "Eclair"}, {"3", "Zebra"}, {"1", "\u00C4rger"}, {"4", "\u00E9clair"}})},
        RegistryCase{"dotted_capital_i_sorts_after_plain_i",
                     registry_with_paths({{"a", "/srv/\u0130nbox"}, {"b", "/srv/Izmir"}, {"c", "/srv/inbox"}}),
                     vaults({{"c", "inbox"}, {"b", "Izmir"}, {"a", "\u0130nbox"}})},
        RegistryCase{
            "final_sigma_differs_from_medial_sigma",
            registry_with_paths({{"a", "/srv/\u03BF\u03B4\u03BF\u03C3"}, {"b", "/srv/\u039F\u0394\u039F\u03A3"}}),
            vaults({{"b", "\u039F\u0394\u039F\u03A3"}, {"a", "\u03BF\u03B4\u03BF\u03C3"}})},
        RegistryCase{"every_white_space_trimmed",
                     registry_with_paths({{"a", "/srv/" + kAllWhiteSpace + "My Notes" + kAllWhiteSpace}}),
                     vaults({{"a", "My Notes"}})},
        RegistryCase{"zero_width_space_is_not_white_space", registry_with_paths({{"a", "/srv/\u200BNotes"}}),
                     vaults({{"a", "\u200BNotes"}})},
        RegistryCase{"blank_names_left_out",
                     registry_with_paths(
                         {{"a", "C:\\Vaults\\   "}, {"b", "/srv/\u3000\u00A0"}, {"c", "/srv/Kept"}, {"d", "/srv/\t/"}}),
                     vaults({{"c", "Kept"}})}),
    [](const testing::TestParamInfo<RegistryCase>& info) { return info.param.label; });

// A name of std::nullopt means the path yields no vault.
struct PathCase {
  std::string label;
  std::string path;
  std::optional<std::string> name;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.label; }

class VaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(VaultPath, GivesItsLastComponent) {
  const DiscoveryResult expected = GetParam().name ? vaults({{"v", *GetParam().name}}) : vaults({});
  // Goes through read_registry_text directly, without a file.
  expect_result(read_registry_text(registry_with_paths({{"v", GetParam().path}})), expected);
}

// Both separator kinds count, and trailing separators and "." components are skipped. A ".."
// inside a path is not resolved, but a path ending in ".." gives no name. Components are trimmed
// before that test, so ". " counts as ".". A drive, share or verbatim prefix with nothing after it
// gives no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaultPath,
    testing::Values(
        PathCase{"windows", "C:\\Users\\mira\\Notes", "Notes"}, PathCase{"posix", "/home/mira/Notes", "Notes"},
        PathCase{"mixed_separators", "C:\\Users/mira\\Notes", "Notes"},
        PathCase{"trailing_backslashes", "C:\\Users\\mira\\Zettel\\\\", "Zettel"},
        PathCase{"trailing_slash", "/home/mira/Zettel/", "Zettel"},
        PathCase{"dot_components", "/home/mira/./Notes/./", "Notes"},
        PathCase{"dot_dot_inside", "/home/x/../Notes", "Notes"}, PathCase{"relative_name", "Notes", "Notes"},
        PathCase{"drive_relative", "C:Notes", "Notes"}, PathCase{"colon_inside_name", "/srv/a:b", "a:b"},
        PathCase{"three_dots", "/srv/...", "..."}, PathCase{"share_folder", "\\\\nas\\share\\Team", "Team"},
        PathCase{"verbatim_drive_folder", "\\\\?\\C:\\Vault", "Vault"},
        PathCase{"verbatim_share_folder", "\\\\?\\UNC\\nas\\share\\Team", "Team"}, PathCase{"empty", "", std::nullopt},
        PathCase{"drive_only", "C:", std::nullopt}, PathCase{"drive_root", "C:\\", std::nullopt},
        PathCase{"drive_root_forward_slash", "d:/", std::nullopt}, PathCase{"posix_root", "/", std::nullopt},
        PathCase{"backslash_root", "\\", std::nullopt}, PathCase{"only_separators", "//\\\\//", std::nullopt},
        PathCase{"dot", ".", std::nullopt}, PathCase{"drive_dot", "C:\\.\\", std::nullopt},
        PathCase{"dot_dot", "..", std::nullopt}, PathCase{"ends_in_dot_dot", "C:\\Users\\..", std::nullopt},
        PathCase{"ends_in_dot_dot_and_separator", "/home/mira/../", std::nullopt},
        PathCase{"ends_in_dot_dot_and_blank", "/srv/.. ", std::nullopt},
        PathCase{"ends_in_blank_dot_dot_and_separator", "C:\\Vaults\\\u00A0..\t\\", std::nullopt},
        PathCase{"ends_in_dot_and_blank", "/srv/Notes/. ", "Notes"},
        PathCase{"blank_dot_components", "C:\\Users\\ . \\Notes\\\u3000.\\", "Notes"},
        PathCase{"dot_and_blank_only", ". ", std::nullopt},
        PathCase{"dot_dot_and_blank_inside", "/srv/.. /Notes", "Notes"},
        PathCase{"share_root", "\\\\nas\\share\\", std::nullopt},
        PathCase{"verbatim_drive_root", "\\\\?\\C:\\", std::nullopt},
        PathCase{"verbatim_share_root", "\\\\?\\unc\\nas\\share", std::nullopt}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.label; });

struct FixtureCase {
  std::string folder;
  DiscoveryResult expected;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.folder; }

class RegistryFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(RegistryFixture, IsReadAsExpected) {
  ASSERT_TRUE(fs::is_directory(kRegistryFixtures)) << kRegistryFixtures;
  expect_result(discover_vaults((kRegistryFixtures / GetParam().folder).string()), GetParam().expected);
}

// A registry path that is a folder, like a missing registry, gives an empty list rather than an
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryFixture,
    testing::Values(
        FixtureCase{
            "sample",
            vaults({{"1a2b3c4d5e6f7081", "archive"}, {"8f3c2a1b9d4e5f60", "Notes"}, {"c0ffee1234567890", "Zettel"}})},
        FixtureCase{"mixed", vaults({{"v1", "Notes"},
                                     {"v2", "notes"},
                                     {"accented", "\u00C9lan"},
                                     {"greek", "\u0392\u03B9\u03B2\u03BB\u03B9\u03BF\u03B8\u03AE\u03BA\u03B7"}})},
        FixtureCase{"trailing-junk", error(kRegistryNotJson)}, FixtureCase{"invalid-utf8", error(kRegistryUnreadable)},
        FixtureCase{"registry-is-folder", vaults({})}, FixtureCase{"not-installed", vaults({})}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
      // gtest names may not hold "-", so "trailing-junk" becomes "trailing_junk".
      std::string name = info.param.folder;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

struct SizeCase {
  std::string label;
  std::uintmax_t bytes;
  DiscoveryResult expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.label; }

class RegistrySize : public testing::TestWithParam<SizeCase> {};

// The registry is a sparse file of NUL bytes (valid UTF-8, not JSON), so it takes no disk.
TEST_P(RegistrySize, IsReadUpToTheLimit) {
  TempFolder appdata;
  // resize_file extends the empty file with zero bytes up to the case's size.
  fs::resize_file(appdata.write_registry(""), GetParam().bytes);
  expect_result(discover_vaults(appdata.path().string()), GetParam().expected);
}

// A file of exactly kMaxRegistryBytes is still read and then fails as not JSON. One byte more, or
// 3221225472 bytes, is refused before parsing as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrySize,
    testing::Values(SizeCase{"at_the_limit", kMaxRegistryBytes, error(kRegistryNotJson)},
                    SizeCase{"one_byte_over_the_limit", kMaxRegistryBytes + 1, error(kRegistryUnreadable)},
                    SizeCase{"three_gibibytes", std::uintmax_t{3} << 30, error(kRegistryUnreadable)}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.label; });

TEST(DiscoverVaults, WithoutAppDataFails) {
  // A missing folder and an empty one are treated alike.
  expect_result(discover_vaults(std::nullopt), error(kAppDataMissing));
  expect_result(discover_vaults(""), error(kAppDataMissing));
}

// A missing registry gives an empty list rather than an error. A file written afterwards is found
// by the next call, so no result is kept between calls.
TEST(DiscoverVaults, ReadsTheFileAgainOnEveryRequest) {
  TempFolder appdata;
  expect_result(discover_vaults(appdata.path().string()), vaults({}));
  appdata.write_registry(registry_with_paths({{"a", "/srv/Notes"}}));
  expect_result(discover_vaults(appdata.path().string()), vaults({{"a", "Notes"}}));
}

TEST(DiscoverVaults, UnreadableRegistryFails) {
  // The superuser reads files regardless of their permissions, which would defeat the setup.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempFolder appdata;
  const fs::path registry = appdata.write_registry(R"({"vaults":{}})");
  fs::permissions(registry, fs::perms::none);
  expect_result(discover_vaults(appdata.path().string()), error(kRegistryUnreadable));
}

// A registry inside a folder that cannot be entered counts as absent, giving an empty list, unlike
// an unreadable registry file.
TEST(DiscoverVaults, RegistryBehindClosedFolderIsNotThere) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempFolder appdata;
  appdata.write_registry(R"({"vaults":{"a":{"path":"/srv/Notes"}}})");
  fs::permissions(appdata.path() / "obsidian", fs::perms::none);
  expect_result(discover_vaults(appdata.path().string()), vaults({}));
}

TEST(DiscoverVaults, GivesTheSameAnswerOnManyThreadsAtOnce) {
  const std::string mixed = (kRegistryFixtures / "mixed").string();
  const DiscoveryResult expected = discover_vaults(mixed);
  ASSERT_EQ(expected.vaults.size(), 4u);
  constexpr int kThreads = 8;
  // Each thread counts into its own slot, so no two threads write the same counter. 8 threads
  // times 50 calls makes 400 comparisons.
  std::vector<int> differing_answers(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        const DiscoveryResult answer = discover_vaults(mixed);
        if (answer.error != expected.error || answer.vaults != expected.vaults) ++differing_answers[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(differing_answers, std::vector<int>(kThreads, 0));
}

TEST(ToJsonText, WritesIdThenName) {
  // Non-ASCII characters stay raw UTF-8 in the text, as "Élan" shows, and only the quotes are
  // escaped.
  EXPECT_EQ(to_json_text({{"c0ffee", "Zettel"}, {"1a2b", "\u00C9lan \"quoted\""}}),
            R"([{"id":"c0ffee","name":"Zettel"},{"id":"1a2b","name":"Élan \"quoted\""}])");
  EXPECT_EQ(to_json_text({}), "[]");
}

// The text is the one a JSON library writes for the same records, for every kind of character a
// name or id may hold, and reads back as them.
TEST(ToJsonText, MatchesTheLibrarysCompactText) {
  std::string every_byte_below_0x80;
  // Covers every byte from 1 to 0x7F, control characters included. NUL is tested separately,
  // inside an id built with an explicit length of 10.
  for (int c = 1; c < 0x80; ++c) every_byte_below_0x80 += static_cast<char>(c);
  const std::vector<Vault> records = {
      {"a", "Notes"},
      {every_byte_below_0x80, every_byte_below_0x80},
      {std::string("nul\0inside", 10), "back\\slash \"quoted\" /slash/"},
      {"\u2028\u2029", "\u00A0Élan ✓ 𝄞 \u0085"},
      {"\x7f", "\x1f\x01\b\f\n\r\t"},
      {"", " "},
  };
  nlohmann::json::array_t list;
  for (const Vault& vault : records) list.push_back(nlohmann::json::object({{"id", vault.id}, {"name", vault.name}}));
  const std::string text = to_json_text(records);
  // Equality with the library's dump means every escape choice is the same, and the parse below
  // shows the text reads back to the same records.
  EXPECT_EQ(text, nlohmann::json(list).dump());
  const nlohmann::json read = nlohmann::json::parse(text);
  ASSERT_EQ(read.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(read[i]["id"], records[i].id) << i;
    EXPECT_EQ(read[i]["name"], records[i].name) << i;
  }
}

struct LowerCase {
  std::string text;
  std::string lower;
};

void PrintTo(const LowerCase& c, std::ostream* out) { *out << c.text; }

class ToLower : public testing::TestWithParam<LowerCase> {};

TEST_P(ToLower, GivesTheFullLowerCaseForm) { EXPECT_EQ(to_lower(GetParam().text), GetParam().lower); }

// Lowering is full, not one character to one: U+0130 becomes "i" plus U+0307, while dotless ı
// stays. Σ becomes ς only at a word's end, even before a space, and stays σ when alone or followed
// by a letter, including across an apostrophe. Titlecase, numeral, circled, four-byte and capital
// sharp s letters lower too, while ß and CJK stay.
INSTANTIATE_TEST_SUITE_P(Cases, ToLower,
                         testing::Values(LowerCase{"Notes 2024", "notes 2024"}, LowerCase{"@AZ[`az{", "@az[`az{"},
                                         LowerCase{"\u00C4RGER \u00C9CLAIR", "\u00E4rger \u00E9clair"},
                                         LowerCase{"\u0130STANBUL", "i\u0307stanbul"}, LowerCase{"I\u0131", "i\u0131"},
                                         LowerCase{"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},
                                         LowerCase{"\u039F\u0394\u039F\u03A3 X", "\u03BF\u03B4\u03BF\u03C2 x"},
                                         LowerCase{"\u03A3", "\u03C3"}, LowerCase{"\u03A3\u0391", "\u03C3\u03B1"},
                                         LowerCase{"\u0391\u03A3'\u0391", "\u03B1\u03C3'\u03B1"},
                                         LowerCase{"\u01C5", "\u01C6"},
                                         LowerCase{"\u2160\u216B \u24B6", "\u2170\u217B \u24D0"},
                                         LowerCase{"\U00010400", "\U00010428"}, LowerCase{"\u1E9E", "\u00DF"},
                                         LowerCase{"\u00DF \u4E2D\u6587", "\u00DF \u4E2D\u6587"}));

struct Utf8Case {
  std::string bytes;
  bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << testing::PrintToString(c.bytes); }

class Utf8Validity : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, IsJudgedStrictly) { EXPECT_EQ(is_valid_utf8(GetParam().bytes), GetParam().valid); }

// NUL is valid. The invalid cases cover truncated sequences, a stray continuation byte, overlong
// forms, an encoded surrogate, values past U+10FFFF, and a bad continuation byte.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Validity,
                         testing::Values(Utf8Case{"", true}, Utf8Case{std::string("a\0b", 3), true},
                                         Utf8Case{"\u00E9\u20AC\U0010FFFF", true}, Utf8Case{"\xC2", false},
                                         Utf8Case{"\x80", false}, Utf8Case{"\xC1\xBF", false},
                                         Utf8Case{"\xE0\x9F\xBF", false}, Utf8Case{"\xED\xBF\xBF", false},
                                         Utf8Case{"\xF0\x8F\xBF\xBF", false}, Utf8Case{"\xF4\x90\x80\x80", false},
                                         Utf8Case{"\xF5\x80\x80\x80", false}, Utf8Case{"\xE2\x82", false},
                                         Utf8Case{"\xE2\x28\xA1", false}));

// Sets or clears the variables locate_appdata reads, and restores them afterwards.
class LocateAppData : public testing::Test {
 protected:
  // All three variables are unset after saving, so each test starts with none of them set.
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  // Puts each variable back to its saved value, or unsets it if it had none.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  static void set(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

  static constexpr const char* kNames[] = {"APPDATA", "XDG_CONFIG_HOME", "HOME"};
  // These three folders are relative to HOME.
  static inline const fs::path kXdg = ".config";
  static inline const fs::path kFlatpak = ".var/app/md.obsidian.Obsidian/config";
  static inline const fs::path kSnap = "snap/obsidian/current/.config";

  // A fresh folder per test, used as HOME or under XDG_CONFIG_HOME.
  TempFolder home_;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// APPDATA is returned even though a registry exists under HOME/.config.
TEST_F(LocateAppData, PrefersAppDataWhenSet) {
  set("HOME", home_.path());
  home_.write_registry("{}", kXdg);
  set("APPDATA", "/srv/roaming");
  EXPECT_EQ(locate_appdata(), "/srv/roaming");
}

// APPDATA set to "" must count as unset. The candidates are tried in the order kXdg, kFlatpak,
// kSnap, and the first one holding a registry wins. When none holds one, HOME/.config is returned.
TEST_F(LocateAppData, TakesTheFirstLinuxFolderHoldingARegistry) {
  struct Case {
    std::vector<fs::path> registries;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {{}, kXdg},
      {{kFlatpak}, kFlatpak},
      {{kSnap}, kSnap},
      {{kFlatpak, kSnap}, kFlatpak},
      {{kXdg, kFlatpak, kSnap}, kXdg},
  };
  set("APPDATA", "");
  for (const Case& c : cases) {
    TempFolder home;
    set("HOME", home.path());
    for (const fs::path& folder : c.registries) home.write_registry("{}", folder);
    EXPECT_EQ(locate_appdata(), (home.path() / c.expected).string()) << c.expected;
  }
}

// An absolute XDG_CONFIG_HOME replaces HOME/.config even without a registry in it, but a kFlatpak
// folder holding one still wins. A relative value is ignored, so once .var is removed the answer
// falls back to HOME/.config.
TEST_F(LocateAppData, FollowsAnAbsoluteXdgConfigHome) {
  set("HOME", home_.path());
  set("XDG_CONFIG_HOME", home_.path() / "settings");
  EXPECT_EQ(locate_appdata(), (home_.path() / "settings").string());
  home_.write_registry("{}", kFlatpak);
  EXPECT_EQ(locate_appdata(), (home_.path() / kFlatpak).string());
  set("XDG_CONFIG_HOME", "relative/settings");
  EXPECT_EQ(locate_appdata(), (home_.path() / kFlatpak).string());
  fs::remove_all(home_.path() / ".var");
  EXPECT_EQ(locate_appdata(), (home_.path() / kXdg).string());
}

// With no variable set the result is std::nullopt. An absolute XDG_CONFIG_HOME alone, without
// HOME, is enough to give an answer.
TEST_F(LocateAppData, WithoutAnyHomeFindsNothing) {
  EXPECT_EQ(locate_appdata(), std::nullopt);
  set("XDG_CONFIG_HOME", home_.path() / "settings");
  EXPECT_EQ(locate_appdata(), (home_.path() / "settings").string());
}

TEST_F(LocateAppData, FoundFolderFeedsDiscovery) {
  set("HOME", home_.path());
  home_.write_registry(registry_with_paths({{"a", "/home/mira/Notes"}}), kSnap);
  // locate_appdata's answer goes straight into discover_vaults, which then finds the registry
  // under kSnap.
  expect_result(discover_vaults(locate_appdata()), vaults({{"a", "Notes"}}));
}

}  // namespace
}  // namespace nestglow::vaults
