/*
 * Encodes bytes as padded standard base64 through libsodium.
 */
#pragma once

#include <sodium.h>

#include <string>
#include <string_view>

namespace nestglow::test_support {

inline std::string encode_base64(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The computed length includes a terminating NUL that sodium_bin2base64 writes; dropping it
  // leaves only the text.
  out.resize(out.size() - 1);
  return out;
}

}  // namespace nestglow::test_support
