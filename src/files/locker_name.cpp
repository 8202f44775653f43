#include "files/locker_name.h"

#include <vector>

#include "files/download_name.h"
#include "vaults/unicode_text.h"

namespace nestglow::files {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// The characters of lenient UTF-8: a malformed byte becomes U+FFFD.
std::vector<char32_t> decode(std::string_view bytes) {
  std::vector<char32_t> characters;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xe0) == 0xc0 ? 2
                               : (lead & 0xf0) == 0xe0 ? 3
                               : (lead & 0xf8) == 0xf0 ? 4
                                                       : 0;
    if (length > 0 && at + length <= bytes.size() && vaults::is_valid_utf8(bytes.substr(at, length))) {
      char32_t value = length == 1 ? lead : lead & (0x7f >> length);
      for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3f);
      characters.push_back(value);
      at += length;
    } else {
      characters.push_back(kReplacement);
      ++at;
    }
  }
  return characters;
}

bool is_replaced(char32_t c) {
  return c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' || c == '|' || c == '?' ||
         c == '*';
}

// White space as a script's \s knows it, beyond the control characters already replaced.
bool is_white_space(char32_t c) {
  return c == 0x20 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 ||
         c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

std::size_t utf16_units(char32_t c) { return c > 0xffff ? 2 : 1; }

std::size_t utf8_bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

std::string readable_text(std::string_view bytes) {
  std::string text;
  for (const char32_t c : decode(bytes)) vaults::append_utf8(text, c);
  return text;
}

std::string locker_file_name(std::int64_t now_ms, std::string_view name) {
  std::vector<char32_t> collapsed;
  for (const char32_t c : decode(std::to_string(now_ms) + "-" + std::string(name))) {
    const char32_t safe = is_replaced(c) ? U'-' : c;
    if (!is_white_space(safe)) {
      collapsed.push_back(safe);
    } else if (collapsed.empty() || collapsed.back() != U' ') {
      collapsed.push_back(U' ');
    }
  }
  std::size_t begin = 0;
  std::size_t end = collapsed.size();
  while (begin < end && collapsed[begin] == U' ') ++begin;
  while (end > begin && collapsed[end - 1] == U' ') --end;

  std::string text;
  std::size_t units = 0;
  for (std::size_t i = begin; i < end; ++i) {
    units += utf16_units(collapsed[i]);
    if (units > kLockerNameUnits || text.size() + utf8_bytes(collapsed[i]) > kFileNameBytes) break;
    vaults::append_utf8(text, collapsed[i]);
  }
  return text;
}

std::string numbered_locker_name(const std::string& name, int number) {
  if (number == 0) return name;
  const std::size_t split = extension_start(name);
  const std::string extension = name.substr(split);
  std::size_t fixed_units = std::to_string(number).size() + 3;  // " (n)"
  std::size_t fixed_bytes = fixed_units;
  for (const char32_t c : decode(extension)) {
    fixed_units += utf16_units(c);
    fixed_bytes += utf8_bytes(c);
  }
  std::string stem;
  std::size_t units = fixed_units;
  for (const char32_t c : decode(std::string_view(name).substr(0, split))) {
    units += utf16_units(c);
    if (units > kLockerNameUnits || stem.size() + utf8_bytes(c) + fixed_bytes > kFileNameBytes) break;
    vaults::append_utf8(stem, c);
  }
  return numbered_name(stem + extension, number);
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || name.size() > kFileNameBytes || name == "." || name == "..") return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '/') return false;
  }
  return vaults::is_valid_utf8(name);
}

}  // namespace nestglow::files
