/*
 * Serves the interface bundle compiled into the program. A request path is percent-decoded and
 * resolved to a bundle path, its media type is picked by extension, and its brotli bytes are
 * decompressed on every request. ContentTable only indexes the embedded files by path. It holds
 * string views and pointers into the span it is given, so that storage must outlive the table.
 */
#include "content/content_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace nestglow::content {

namespace {

// The value of one hex digit in either case, or -1 for any other character.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct MediaType {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array kMediaTypes{
    MediaType{".html", "text/html"},
    MediaType{".css", "text/css"},
    MediaType{".js", "text/javascript"},
    MediaType{".mjs", "text/javascript"},
    MediaType{".json", "application/json"},
    MediaType{".map", "application/json"},
    MediaType{".txt", "text/plain"},
    MediaType{".woff2", "font/woff2"},
    MediaType{".woff", "font/woff"},
    MediaType{".ttf", "font/ttf"},
    MediaType{".otf", "font/otf"},
    MediaType{".png", "image/png"},
    MediaType{".jpg", "image/jpeg"},
    MediaType{".jpeg", "image/jpeg"},
    MediaType{".gif", "image/gif"},
    MediaType{".webp", "image/webp"},
    MediaType{".avif", "image/avif"},
    MediaType{".svg", "image/svg+xml"},
    MediaType{".ico", "image/vnd.microsoft.icon"},
    MediaType{".mp3", "audio/mpeg"},
    MediaType{".wasm", "application/wasm"},
};

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Example: "a%2Fb" becomes "a/b"; for "%zz", or a "%4" at the very end, the "%" and what
    // follows are copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string resolve_path(std::string_view request_path, const std::function<bool(std::string_view)>& exists) {
  // The trailing "/" is dropped before decoding, so an encoded "%2F" at the end is kept.
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percent_decode(request_path);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) return "index.html";
  // Example: "/docs/" becomes "docs", and "docs", "docs.html", then "docs/index.html" are tried in
  // that order.
  for (const std::string_view suffix : {"", ".html", "/index.html"}) {
    std::string candidate = path + std::string(suffix);
    if (exists(candidate)) return candidate;
  }
  // A path that matches nothing falls back to index.html instead of failing.
  return "index.html";
}

std::string_view media_type_for(std::string_view path) {
  const auto dot = path.rfind('.');
  // A dot before the last "/" belongs to a folder name, so "assets.v2/app" has no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return "application/octet-stream";
  }
  std::string extension(path.substr(dot));
  // Lowercased so that ".PNG" matches ".png"; the table is then searched in order.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& entry : kMediaTypes) {
    if (entry.extension == extension) return entry.type;
  }
  return "application/octet-stream";
}

std::string decompress(const EmbeddedFile& file) {
  // The buffer is sized to the recorded length, so the decoder can write at most that much; any
  // other decoded length counts as damage.
  std::string bytes(file.size, '\0');
  std::size_t decoded = bytes.size();
  const auto result =
      BrotliDecoderDecompress(file.compressed.size(), reinterpret_cast<const std::uint8_t*>(file.compressed.data()),
                              &decoded, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.size) {
    throw std::runtime_error("Embedded File Is Damaged: " + std::string(file.path) + ".");
  }
  return bytes;
}

ContentTable::ContentTable(std::span<const EmbeddedFile> files) {
  // emplace keeps the first file when a path repeats.
  for (const auto& file : files) files_.emplace(file.path, &file);
}

const EmbeddedFile* ContentTable::find(std::string_view path) const {
  const auto it = files_.find(path);
  return it == files_.end() ? nullptr : it->second;
}

ServedContent ContentTable::serve(std::string_view request_path) const {
  std::string path =
      resolve_path(request_path, [this](std::string_view candidate) { return find(candidate) != nullptr; });
  const EmbeddedFile* file = find(path);
  // resolve_path answers index.html when nothing else matches, so this throws only when the bundle
  // lacks that file.
  if (file == nullptr) throw std::runtime_error("The Interface Bundle Has No index.html.");
  const std::string_view type = media_type_for(path);
  return ServedContent{std::move(path), type, decompress(*file)};
}

}  // namespace nestglow::content
