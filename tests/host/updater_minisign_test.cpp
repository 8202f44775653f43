/*
 * Tests reading minisign public keys and checking minisign signatures against data held in memory
 * or in a file. One fixture runs the minisign tool once for the whole suite to make real key pairs
 * and signatures in a shared temporary folder, and every case reads what it needs from there. Keys
 * and signatures reach the code under test as base64 of the whole file, so most cases decode a
 * file or one of its lines, edit it and encode it again. The expected result separates four
 * outcomes: a good signature, one made by another key, one that fails, and text that cannot be
 * decoded.
 */
#include "support/base64.h"
#include "support/files.h"
#include "updater/minisign.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace nestglow::updater {
namespace {

namespace fs = std::filesystem;
using nestglow::test_support::encode_base64;
using nestglow::test_support::read_file;
using nestglow::test_support::run_quietly;

// Two key pairs made by Debian's minisign, an installer-like file and its signatures in both
// forms, all in a temporary folder removed at the end.
class MinisignFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "nestglow-minisign-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, which is why the pattern is a writable
    // string rather than a literal.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    const std::string dir = "cd '" + folder_.string() + "' && ";
    // -W makes keys without a password, so no prompt can stall the setup.
    run_quietly(dir + "minisign -G -W -p ours.pub -s ours.key");
    run_quietly(dir + "minisign -G -W -p other.pub -s other.key");
    std::ofstream(folder_ / "setup.exe", std::ios::binary) << std::string(70000, 'x') << "MZ\x90\x00 installer";
    // The same file is signed twice with our key: once by default, which is the prehashed form,
    // and once with -l in the legacy form, both with the same trusted comment. other.minisig comes
    // from the second key, so its key id differs from ours.
    run_quietly(dir + "minisign -S -s ours.key -m setup.exe -x prehashed.minisig -t 'nestglow 0.2.0'");
    run_quietly(dir + "minisign -S -l -s ours.key -m setup.exe -x legacy.minisig -t 'nestglow 0.2.0'");
    run_quietly(dir + "minisign -S -s other.key -m setup.exe -x other.minisig");
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static std::string text(const std::string& name) { return read_file(folder_ / name); }
  static std::string base64_of(const std::string& name) { return encode_base64(text(name)); }
  // Relies on our public key parsing, which the first test asserts.
  static PublicKey our_key() { return *parse_public_key(base64_of("ours.pub")); }

  static inline fs::path folder_;
};

TEST_F(MinisignFixture, PublicKeyFileReadsAs152Base64Characters) {
  const std::string key_text = base64_of("ours.pub");
  // 152 base64 characters encode 114 bytes, the whole two-line key file.
  EXPECT_EQ(key_text.size(), 152u);
  ASSERT_TRUE(parse_public_key(key_text).has_value());
  EXPECT_NE(parse_public_key(key_text)->key, parse_public_key(base64_of("other.pub"))->key);
}

TEST_F(MinisignFixture, PublicKeyRejectsWhatIsNoKeyFile) {
  const std::string file = text("ours.pub");
  const std::string key_line = file.substr(file.find('\n') + 1);
  // Each of these is refused: text that is not base64, the key line alone without its comment
  // line, two arbitrary lines, a signature file, and empty text.
  for (const std::string& bad : {std::string("not base64!"), encode_base64(key_line), encode_base64("hello\nworld\n"),
                                 base64_of("prehashed.minisig"), std::string()}) {
    EXPECT_FALSE(parse_public_key(bad).has_value()) << bad;
  }
}

// The signature text with one line of its file (0-based) replaced.
std::string with_line(const std::string& file, int index, const std::string& line) {
  std::string out;
  std::size_t start = 0;
  // Every line written back ends in a newline, so a file without a final one gains it. The loop
  // stops once start reaches the end after the last newline. An index past the last line changes
  // nothing.
  for (int i = 0; start <= file.size(); ++i) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    if (start == file.size()) break;
    out += (i == index ? line : file.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return out;
}

std::string line_of(const std::string& file, int index) {
  std::size_t start = 0;
  // Skips index newlines. The result runs to the next newline or, on the last line, to the end of
  // the text.
  for (int i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  return file.substr(start, file.find('\n', start) - start);
}

struct VerifyCase {
  std::string name;
  // Builds the signature text and the data from the fixture's folder.
  std::string (*signature)(const fs::path& folder);
  std::string (*data)(const fs::path& folder);
  SignatureCheck expected;
};

class MinisignVerify : public MinisignFixture, public ::testing::WithParamInterface<VerifyCase> {};

// Each case is checked over the data in memory and over the same data in a file.
TEST_P(MinisignVerify, Table) {
  const std::string signature = GetParam().signature(folder_);
  const std::string data = GetParam().data(folder_);
  EXPECT_EQ(verify_signature(our_key(), signature, data), GetParam().expected);
  // The case name is part of the file name, so cases never share a file in the common folder. The
  // file is removed afterwards so the folder stays as the fixture made it.
  const fs::path file = folder_ / ("data-" + GetParam().name);
  std::ofstream(file, std::ios::binary) << data;
  EXPECT_EQ(verify_file_signature(our_key(), signature, file), GetParam().expected);
  fs::remove(file);
}

TEST_F(MinisignFixture, AFileThatCannotBeReadDoesNotVerify) {
  for (const char* name : {"prehashed.minisig", "legacy.minisig"}) {
    // A good signature over a path that does not exist, or that names a folder, is Invalid rather
    // than Undecodable. The signature text decodes, but the data cannot be read.
    EXPECT_EQ(verify_file_signature(our_key(), base64_of(name), folder_ / "missing.exe"), SignatureCheck::Invalid);
    EXPECT_EQ(verify_file_signature(our_key(), base64_of(name), folder_), SignatureCheck::Invalid);
  }
}

std::string installer(const fs::path& folder) { return read_file(folder / "setup.exe"); }

std::string flipped_installer(const fs::path& folder) {
  std::string bytes = installer(folder);
  // Flips the lowest bit of the middle byte, which lies inside the 70000 bytes of 'x'.
  bytes[bytes.size() / 2] ^= 0x01;
  return bytes;
}

std::string signature_text(const fs::path& folder, const char* name) { return read_file(folder / name); }

// The signature line's bytes changed by `change` and encoded again.
template <typename Change>
std::string with_signature_line_changed(const fs::path& folder, const char* name, Change change) {
  const std::string file = signature_text(folder, name);
  std::string line = *decode_base64(line_of(file, 1));
  change(line, folder);
  return encode_base64(with_line(file, 1, encode_base64(line)));
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, MinisignVerify,
    ::testing::Values(
        VerifyCase{"GoodPrehashed",
                   [](const fs::path& f) { return encode_base64(signature_text(f, "prehashed.minisig")); }, installer,
                   SignatureCheck::Verified},
        VerifyCase{"GoodLegacy", [](const fs::path& f) { return encode_base64(signature_text(f, "legacy.minisig")); },
                   installer, SignatureCheck::Verified},
        VerifyCase{"OtherKey", [](const fs::path& f) { return encode_base64(signature_text(f, "other.minisig")); },
                   installer, SignatureCheck::OtherKey},
        VerifyCase{"OtherKeyPosingAsOurs",
                   [](const fs::path& f) {
                     // Puts our key id, bytes 2 to 9 of our key line, in place of the other key's.
                     // The id check then passes and only the signature itself can fail, which must
                     // give Invalid rather than OtherKey.
                     return with_signature_line_changed(f, "other.minisig", [](std::string& line, const fs::path& g) {
                       const std::string ours = *decode_base64(line_of(read_file(g / "ours.pub"), 1));
                       line.replace(2, 8, ours.substr(2, 8));
                     });
                   },
                   installer, SignatureCheck::Invalid},
        VerifyCase{"WrongKeyId",
                   [](const fs::path& f) {
                     // Flips one bit in a byte of the key id, so the id no longer names our key
                     // and the result is OtherKey, not Invalid.
                     return with_signature_line_changed(f, "prehashed.minisig",
                                                        [](std::string& line, const fs::path&) { line[5] ^= 0x40; });
                   },
                   installer, SignatureCheck::OtherKey},
        VerifyCase{"FlippedFileBytePrehashed",
                   [](const fs::path& f) { return encode_base64(signature_text(f, "prehashed.minisig")); },
                   flipped_installer, SignatureCheck::Invalid},
        VerifyCase{"FlippedFileByteLegacy",
                   [](const fs::path& f) { return encode_base64(signature_text(f, "legacy.minisig")); },
                   flipped_installer, SignatureCheck::Invalid},
        VerifyCase{"FlippedTrustedComment",
                   [](const fs::path& f) {
                     // The global signature covers the trusted comment, so changing only the
                     // version in it makes the check fail.
                     return encode_base64(
                         with_line(signature_text(f, "prehashed.minisig"), 2, "trusted comment: nestglow 0.2.1"));
                   },
                   installer, SignatureCheck::Invalid},
        VerifyCase{"FlippedGlobalSignature",
                   [](const fs::path& f) {
                     const std::string file = signature_text(f, "legacy.minisig");
                     std::string global = *decode_base64(line_of(file, 3));
                     global[0] ^= 0x01;
                     return encode_base64(with_line(file, 3, encode_base64(global)));
                   },
                   installer, SignatureCheck::Invalid},
        VerifyCase{"LegacySwitchedToPrehashed",
                   [](const fs::path& f) {
                     // Turns the legacy algorithm bytes into the prehashed ones. The signature was
                     // made over the raw data, so checking it over the hashed data fails.
                     return with_signature_line_changed(f, "legacy.minisig",
                                                        [](std::string& line, const fs::path&) { line[1] = 'D'; });
                   },
                   installer, SignatureCheck::Invalid},
        VerifyCase{"UnknownAlgorithm",
                   [](const fs::path& f) {
                     // An algorithm that is neither known form cannot be interpreted at all, so
                     // this counts as Undecodable, not Invalid.
                     return with_signature_line_changed(f, "prehashed.minisig",
                                                        [](std::string& line, const fs::path&) { line[0] = 'X'; });
                   },
                   installer, SignatureCheck::Undecodable},
        VerifyCase{"BadBase64",
                   [](const fs::path& f) { return "!" + encode_base64(signature_text(f, "prehashed.minisig")); },
                   installer, SignatureCheck::Undecodable},
        VerifyCase{"BadBase64InsideTheFile",
                   [](const fs::path& f) {
                     // The signature line itself is no longer base64, while the outer encoding is
                     // still valid.
                     return encode_base64(with_line(signature_text(f, "prehashed.minisig"), 1, "RUT*not-base64*"));
                   },
                   installer, SignatureCheck::Undecodable},
        VerifyCase{"SignatureFileNotEncoded", [](const fs::path& f) { return signature_text(f, "prehashed.minisig"); },
                   installer, SignatureCheck::Undecodable},
        VerifyCase{"TrustedCommentMissing",
                   [](const fs::path& f) {
                     return encode_base64(with_line(signature_text(f, "prehashed.minisig"), 2, "nestglow 0.2.0"));
                   },
                   installer, SignatureCheck::Undecodable},
        VerifyCase{"Empty", [](const fs::path&) { return std::string(); }, installer, SignatureCheck::Undecodable}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nestglow::updater
