#pragma once

#include <string>
#include <string_view>

// Small, locale-independent UTF-8 text helpers used by the vault registry reader.
namespace nestglow::vaults {

// True when `bytes` is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no UTF-16 surrogates and nothing above U+10FFFF.
// NUL bytes are valid UTF-8 and accepted.
bool is_valid_utf8(std::string_view bytes);

// Appends the UTF-8 form of a Unicode scalar value.
void append_utf8(std::string& out, char32_t code_point);

// Removes every Unicode White_Space character from both ends of valid UTF-8 text.
std::string trim_white_space(std::string_view text);

// Unicode default full lower-casing of valid UTF-8 text, the same under every locale:
// each code point takes its lower-case mapping, U+0130 (İ) becomes "i" followed by
// U+0307 COMBINING DOT ABOVE (the language-neutral form; Turkish "i" is a tailoring),
// and a capital sigma that ends a word becomes final sigma (ς).
std::string to_lower(std::string_view text);

}  // namespace nestglow::vaults
