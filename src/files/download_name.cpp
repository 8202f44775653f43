#include "files/download_name.h"

namespace nestglow::files {

namespace {

constexpr std::string_view kFallbackName = "download.json";
// An ending longer than this after the last dot is not treated as an extension.
constexpr std::size_t kExtensionLimit = 32;

bool is_replaced(unsigned char byte) { return byte < 0x20 || byte == 0x7f || byte == '/' || byte == '\\'; }

bool is_continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The first `limit` bytes or fewer, never ending inside a UTF-8 sequence.
std::string_view cut_at_character(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && is_continuation(static_cast<unsigned char>(text[end]))) --end;
  return text.substr(0, end);
}

}  // namespace

std::size_t extension_start(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() - dot > kExtensionLimit) return name.size();
  return dot;
}

std::string confine_file_name(std::string_view proposed) {
  std::string name;
  name.reserve(proposed.size());
  for (const char c : proposed) name.push_back(is_replaced(static_cast<unsigned char>(c)) ? '_' : c);

  const auto first = name.find_first_not_of(". ");
  if (first == std::string::npos) return std::string(kFallbackName);
  name.erase(0, first);
  name.erase(name.find_last_not_of(' ') + 1);

  if (name.size() > kDownloadNameLimit) {
    const std::string_view view(name);
    const std::size_t split = extension_start(view);
    const std::string_view extension = view.substr(split);
    std::string cut(cut_at_character(view.substr(0, split), kDownloadNameLimit - extension.size()));
    cut.append(extension);
    name = std::move(cut);
  }
  return name;
}

std::string numbered_name(const std::string& name, int number) {
  if (number == 0) return name;
  const std::size_t split = extension_start(name);
  return name.substr(0, split) + " (" + std::to_string(number) + ")" + name.substr(split);
}

}  // namespace nestglow::files
