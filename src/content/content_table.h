#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/embedded_file.h"

namespace nestglow::content {

struct ServedContent {
  std::string path;
  std::string_view media_type;
  std::string bytes;
};

// Decodes %XX escapes; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// Maps a request path of the private origin to a bundle path: one trailing "/"
// is dropped, the rest is percent-decoded, one leading "/" is dropped and an
// empty path means "index.html". The path itself, then the path + ".html",
// then the path + "/index.html" is looked up; anything else is "index.html".
std::string resolve_path(std::string_view request_path, const std::function<bool(std::string_view)>& exists);

// Media type by file extension; "application/octet-stream" when unknown.
std::string_view media_type_for(std::string_view path);

// The original bytes of an embedded file; throws std::runtime_error when the
// stored data does not decompress to the recorded size.
std::string decompress(const EmbeddedFile& file);

class ContentTable {
 public:
  explicit ContentTable(std::span<const EmbeddedFile> files);

  const EmbeddedFile* find(std::string_view path) const;
  ServedContent serve(std::string_view request_path) const;

 private:
  std::unordered_map<std::string_view, const EmbeddedFile*> files_;
};

}  // namespace nestglow::content
