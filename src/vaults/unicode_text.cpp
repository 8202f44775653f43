/*
 * Validates, trims and lower-cases UTF-8 text without consulting the locale. is_valid_utf8 walks
 * the bytes with sequence_length, which also narrows the allowed range of the second byte for some
 * lead bytes. The other public functions expect text that has already passed that check: they
 * decode with decode_next, which reads the lead and continuation bits without checking them.
 * to_lower takes an ASCII fast path; otherwise it decodes every code point so that ends_word can
 * look both ways around a capital sigma. Characters other than its special cases go to GLib's
 * per-character mapping, and append_utf8 re-encodes each result.
 */
#include "vaults/unicode_text.h"

#include <glib.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nestglow::vaults {
namespace {

// Both bounds are inclusive.
bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Length of the well-formed sequence starting at `at`, or 0 when it is malformed.
std::size_t sequence_length(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  // Callers loop while `at < bytes.size()`, so `left` is at least 1 and byte(0) exists.
  const std::size_t left = bytes.size() - at;
  const unsigned char lead = byte(0);
  if (lead <= 0x7F) return 1;

  std::size_t length = 0;
  // This is the normal continuation range. Four lead bytes narrow it below; for example, E0 A0 80
  // passes while E0 9F BF fails as overlong.
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (in_range(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in_range(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) second_high = 0x9F;  // UTF-16 surrogates
  } else if (in_range(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) second_high = 0x8F;  // above U+10FFFF
  } else {
    // Continuation bytes used as leads, the overlong two-byte leads C0 and C1, and every byte from
    // F5 up land here.
    return 0;
  }
  // The length test runs first, so byte(1) is never read past the end of a truncated sequence.
  if (left < length || !in_range(byte(1), second_low, second_high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!in_range(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

// Decodes the sequence starting at `at` of valid UTF-8 text and advances `at` past it.
char32_t decode_next(std::string_view text, std::size_t& at) {
  // This assumes valid input. For "é" (C3 A9), the lead C3 gives length 2 and value 0x03, and then
  // (0x03 << 6) | 0x29 = 0xE9.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1F;
  }
  for (std::size_t i = 1; i < length; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  at += length;
  return value;
}

// Only to_lower uses this, because the sigma rule needs to look at neighbouring code points.
std::vector<char32_t> decode_all(std::string_view text) {
  std::vector<char32_t> code_points;
  for (std::size_t at = 0; at < text.size();) code_points.push_back(decode_next(text, at));
  return code_points;
}

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Roman numerals (Nl) and circled Latin letters (So) carry lower-case mappings although
// they are not letters; GLib's per-character mapping only covers letters.
constexpr char32_t kRomanNumeralsUpper = 0x2160;
// Each lower-case form sits a fixed offset above its capital. U+2160 + 0x10 = U+2170, and U+24B6 +
// 0x1A = U+24D0.
constexpr char32_t kRomanNumeralsLast = 0x216F;
constexpr char32_t kRomanNumeralsCaseOffset = 0x10;
constexpr char32_t kCircledLettersUpper = 0x24B6;
constexpr char32_t kCircledLettersLast = 0x24CF;
constexpr char32_t kCircledLettersCaseOffset = 0x1A;

bool is_cased_symbol(char32_t c) {
  // Each range covers the capitals and their lower-case forms together, for example 0x2160 to
  // 0x217F.
  return (c >= kRomanNumeralsUpper && c <= kRomanNumeralsLast + kRomanNumeralsCaseOffset) ||
         (c >= kCircledLettersUpper && c <= kCircledLettersLast + kCircledLettersCaseOffset);
}

// The Cased property: upper-case, lower-case and title-case letters and the cased symbols.
bool is_cased(char32_t c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
      return true;
    default:
      return is_cased_symbol(c);
  }
}

// The Case_Ignorable property: marks, format controls, modifier letters and symbols, and
// the apostrophes and mid-word punctuation that may sit inside a word.
bool is_case_ignorable(char32_t c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_FORMAT:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_MODIFIER_SYMBOL:
      return true;
    default:
      break;
  }
  // Besides the general categories above, a fixed list of single code points also counts as
  // case-ignorable.
  switch (c) {
    case 0x0027:
    case 0x002E:
    case 0x003A:
    case 0x00B7:
    case 0x0387:
    case 0x055F:
    case 0x05F4:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
    case 0xFE13:
    case 0xFE52:
    case 0xFE55:
    case 0xFF07:
    case 0xFF0E:
    case 0xFF1A:
      return true;
    default:
      return false;
  }
}

// A capital sigma ends a word when a cased letter precedes it and none follows it,
// case-ignorable characters in between being skipped on either side.
bool ends_word(const std::vector<char32_t>& text, std::size_t at) {
  // For "ΑΣ.", the sigma at index 1 has the cased Α before it. The '.' after it is case-ignorable,
  // so `after` reaches the end and the sigma becomes final.
  std::size_t before = at;
  while (before > 0 && is_case_ignorable(text[before - 1])) --before;
  // A sigma at the start of the text, or preceded only by ignorables, never ends a word.
  if (before == 0 || !is_cased(text[before - 1])) return false;
  std::size_t after = at + 1;
  while (after < text.size() && is_case_ignorable(text[after])) ++after;
  return after == text.size() || !is_cased(text[after]);
}

constexpr char32_t kCapitalIWithDotAbove = 0x0130;
constexpr char32_t kCombiningDotAbove = 0x0307;
// The sigma rule needs the whole decoded text, so it cannot be done character by character.
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kSmallFinalSigma = 0x03C2;

}  // namespace

// The encoding is chosen by range only, so callers must pass scalar values. For 0xE9: 0xC0 | (0xE9
// >> 6) = C3, then 0x80 | 0x29 = A9.
void append_utf8(std::string& out, char32_t c) {
  if (c <= 0x7F) {
    out += static_cast<char>(c);
  } else if (c <= 0x7FF) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0xFFFF) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Empty input counts as valid.
bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = sequence_length(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!is_white_space(decode_next(text, next))) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t last = end - 1;
    while (last > start && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    std::size_t after = last;
    if (!is_white_space(decode_next(text, after))) break;
    // For "a" followed by U+00A0 (bytes 61 C2 A0), `last` steps back from 2 to 1; 0xA0 is white
    // space, so `end` becomes 1.
    end = last;
  }
  // When the text is all white space, `start` reaches the size and the result is empty.
  return std::string(text.substr(start, end - start));
}

std::string to_lower(std::string_view text) {
  // Below 0x80 only A–Z change case, so this path gives the same result as the full one.
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string lower(text);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }
  const std::vector<char32_t> code_points = decode_all(text);
  std::string lower;
  // This is only an estimate; U+0130 grows from 2 bytes to 3 ("i" plus CC 87).
  lower.reserve(text.size());
  for (std::size_t i = 0; i < code_points.size(); ++i) {
    const char32_t c = code_points[i];
    if (c == kCapitalIWithDotAbove) {
      append_utf8(lower, U'i');
      append_utf8(lower, kCombiningDotAbove);
    } else if (c == kCapitalSigma) {
      append_utf8(lower, ends_word(code_points, i) ? kSmallFinalSigma : kSmallSigma);
    } else if (c >= kRomanNumeralsUpper && c <= kRomanNumeralsLast) {
      append_utf8(lower, c + kRomanNumeralsCaseOffset);
    } else if (c >= kCircledLettersUpper && c <= kCircledLettersLast) {
      append_utf8(lower, c + kCircledLettersCaseOffset);
    } else {
      append_utf8(lower, g_unichar_tolower(c));
    }
  }
  return lower;
}

}  // namespace nestglow::vaults
