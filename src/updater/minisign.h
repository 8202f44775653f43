#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// minisign signatures: Ed25519 over the file (`Ed`) or over its BLAKE2b-512 hash (`ED`),
// with a trusted comment bound to the signature by a second, global Ed25519 signature.
namespace nestglow::updater {

struct PublicKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};
};

enum class SignatureCheck {
  Verified,
  // The signature text is not Base64 of a minisign signature file, or names an unknown algorithm.
  Undecodable,
  // The signature names another key id than the public key's.
  OtherKey,
  // The signature over the file, or the global signature over the trusted comment, does not verify.
  Invalid,
};

// Standard Base64 with padding, nothing else allowed; nothing when `text` is not that.
std::optional<std::string> decode_base64(std::string_view text);

// The key in the Base64 text of a minisign public-key file (an "untrusted comment:" line and
// the key line), or nothing when it is not one.
std::optional<PublicKey> parse_public_key(std::string_view base64_key_file);

// Checks `signature`, the Base64 text of a minisign signature file, over `data`.
SignatureCheck verify_signature(const PublicKey& key, std::string_view signature, std::string_view data);

// Checks `signature` over the file at `path`. A prehashed signature (`ED`) is checked against the
// file's BLAKE2b-512 hash, read in small pieces; a legacy one (`Ed`) needs the whole file at once
// and maps it read-only rather than copying it. A file that cannot be read does not verify.
SignatureCheck verify_file_signature(const PublicKey& key, std::string_view signature,
                                     const std::filesystem::path& path);

}  // namespace nestglow::updater
