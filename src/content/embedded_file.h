#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace nestglow::content {

// One file of a bundle compiled into the program: its path relative to the
// bundle root ("index.html", "assets/app.js"), its brotli-compressed bytes and
// the length of the original file.
struct EmbeddedFile {
  std::string_view path;
  std::string_view compressed;
  std::size_t size;
};

// The interface bundle and the application icons, generated at build time.
std::span<const EmbeddedFile> interface_files();
std::span<const EmbeddedFile> icon_files();

}  // namespace nestglow::content
