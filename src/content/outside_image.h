#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/background.h"

// Outside images the interface shows (Obsidian's site icon), fetched once and kept on disk in the
// user's cache folder, then served through the private origin.
namespace nestglow::content {

// The largest outside image accepted.
inline constexpr std::size_t kMaxImageBytes = std::size_t{1} << 20;

struct Image {
  std::string media_type;
  std::string bytes;
};

// The media type of a PNG, ICO, GIF, JPEG or WebP image by its first bytes; nothing for anything else
// (an error page, an SVG document, a cut-off answer).
std::optional<std::string_view> image_media_type(std::string_view bytes);

// The image kept in `file`, when it holds one.
std::optional<Image> read_kept_image(const std::filesystem::path& file);

// Keeps `bytes` in `file` (its folder made when missing), replacing it in one step; false when it
// cannot.
bool keep_image(const std::filesystem::path& file, std::string_view bytes);

// Fetches the body at `url` (HTTPS; plain HTTP only for an http:// address a test gave), at most
// kMaxImageBytes, within 15 seconds; nothing unless the answer has a success status.
std::optional<std::string> fetch_outside_image(const std::string& url);

// One outside image as the private origin serves it. The first request of a run reads the kept copy
// in the background, and only when there is none fetches the image (once in the run) and keeps it;
// requests made meanwhile wait for that, later ones are answered at once. Only an image (by its
// first bytes) is kept and served. Used on the loop's thread.
class KeptImage {
 public:
  using Fetch = std::function<std::optional<std::string>(const std::string& url)>;
  // Given the image, or nothing when there is none this run.
  using Answer = std::function<void(std::optional<Image>)>;

  KeptImage(std::string url, std::filesystem::path file, shell::PostToLoop post, Fetch fetch);

  void serve(Answer answer);

 private:
  enum class Stage { NotAsked, Working, Done };
  struct State {
    Stage stage = Stage::NotAsked;
    std::optional<Image> image;
    std::vector<Answer> waiting;
  };

  std::string url_;
  std::filesystem::path file_;
  shell::PostToLoop post_;
  Fetch fetch_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace nestglow::content
