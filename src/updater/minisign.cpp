#include "updater/minisign.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <variant>
#include <vector>

#include "files/descriptor.h"

namespace nestglow::updater {

namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::size_t kKeyLineBytes = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kSignatureLineBytes = 2 + 8 + crypto_sign_BYTES;

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

const unsigned char* bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

bool ed25519_verifies(const unsigned char* signature, std::string_view message, const PublicKey& key) {
  return crypto_sign_verify_detached(signature, bytes(message), message.size(), key.key.data()) == 0;
}

struct SignatureFile {
  std::string algorithm;
  std::string key_id;
  std::string signature;
  std::string trusted_comment;
  std::string global_signature;
};

std::optional<SignatureFile> parse_signature_file(std::string_view base64_signature_file) {
  const auto file = decode_base64(base64_signature_file);
  if (!file) return std::nullopt;
  const auto lines = split_lines(*file);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
    return std::nullopt;
  }
  const auto signature_line = decode_base64(lines[1]);
  const auto global_signature = decode_base64(lines[3]);
  if (!signature_line || signature_line->size() != kSignatureLineBytes) return std::nullopt;
  if (!global_signature || global_signature->size() != crypto_sign_BYTES) return std::nullopt;
  return SignatureFile{signature_line->substr(0, 2), signature_line->substr(2, 8), signature_line->substr(10),
                       std::string(lines[2].substr(kTrustedPrefix.size())), *global_signature};
}

// Checks a parsed signature against the message it was made over (the data, or its hash for `ED`).
SignatureCheck verify_parsed(const PublicKey& key, const SignatureFile& file, std::string_view signed_message) {
  if (!ed25519_verifies(bytes(file.signature), signed_message, key)) return SignatureCheck::Invalid;
  if (!ed25519_verifies(bytes(file.global_signature), file.signature + file.trusted_comment, key)) {
    return SignatureCheck::Invalid;
  }
  return SignatureCheck::Verified;
}

// The signature file when it names a known algorithm, or why it is refused before any data is read.
std::variant<SignatureFile, SignatureCheck> usable_signature(const PublicKey& key, std::string_view signature) {
  auto file = parse_signature_file(signature);
  if (!file || (file->algorithm != "Ed" && file->algorithm != "ED")) return SignatureCheck::Undecodable;
  if (!std::equal(key.key_id.begin(), key.key_id.end(), bytes(file->key_id))) return SignatureCheck::OtherKey;
  return std::move(*file);
}

// The BLAKE2b-512 hash of the file, read piece by piece; nothing when it cannot be read.
std::optional<std::string> file_hash(int fd) {
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<unsigned char> piece(std::size_t{1} << 16);
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    crypto_generichash_update(&state, piece.data(), static_cast<unsigned long long>(got));
  }
  std::string hash(crypto_generichash_BYTES_MAX, '\0');
  crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(hash.data()), hash.size());
  return hash;
}

// A legacy signature over the whole file, mapped read-only for the check.
SignatureCheck verify_mapped(const PublicKey& key, const SignatureFile& signature, int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SignatureCheck::Invalid;
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) return verify_parsed(key, signature, {});
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) return SignatureCheck::Invalid;
  const auto check = verify_parsed(key, signature, std::string_view(static_cast<const char*>(mapped), size));
  ::munmap(mapped, size);
  return check;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  if (sodium_init() < 0) return std::nullopt;
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::optional<PublicKey> parse_public_key(std::string_view base64_key_file) {
  const auto file = decode_base64(base64_key_file);
  if (!file) return std::nullopt;
  const auto lines = split_lines(*file);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix)) return std::nullopt;
  const auto key_line = decode_base64(lines[1]);
  if (!key_line || key_line->size() != kKeyLineBytes || !key_line->starts_with("Ed")) return std::nullopt;
  PublicKey key;
  std::copy_n(bytes(*key_line) + 2, key.key_id.size(), key.key_id.begin());
  std::copy_n(bytes(*key_line) + 10, key.key.size(), key.key.begin());
  return key;
}

SignatureCheck verify_signature(const PublicKey& key, std::string_view signature, std::string_view data) {
  const auto usable = usable_signature(key, signature);
  if (const auto* refused = std::get_if<SignatureCheck>(&usable)) return *refused;
  const auto& file = std::get<SignatureFile>(usable);
  if (file.algorithm == "Ed") return verify_parsed(key, file, data);
  std::string hash(crypto_generichash_BYTES_MAX, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(), bytes(data), data.size(), nullptr, 0);
  return verify_parsed(key, file, hash);
}

SignatureCheck verify_file_signature(const PublicKey& key, std::string_view signature,
                                     const std::filesystem::path& path) {
  const auto usable = usable_signature(key, signature);
  if (const auto* refused = std::get_if<SignatureCheck>(&usable)) return *refused;
  const auto& file = std::get<SignatureFile>(usable);
  const files::Descriptor data(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (data.get() < 0) return SignatureCheck::Invalid;
  if (file.algorithm == "Ed") return verify_mapped(key, file, data.get());
  const auto hash = file_hash(data.get());
  if (!hash) return SignatureCheck::Invalid;
  return verify_parsed(key, file, *hash);
}

}  // namespace nestglow::updater
