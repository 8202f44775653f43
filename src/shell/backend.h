#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

struct ContentResponse {
  std::string media_type;
  std::string bytes;
};

// Gives the answer to one request of the private origin, once, on the loop's
// thread: the content, or nothing when there is none.
using ContentAnswer = std::function<void(std::optional<ContentResponse>)>;

// Answers a path of the private origin through `answer`, at once or later.
using ContentSource = std::function<void(std::string_view path, ContentAnswer answer)>;

// Receives every request that passed the bridge's checks.
using RequestSink = std::function<void(std::string_view window_label, std::string_view name, const nlohmann::json& args,
                                       const Respond& respond)>;

// Which files a file dialog offers: those of the media types (such as "audio/*")
// and those matching the name patterns (such as "*.lrc").
struct FileFilter {
  std::string name;
  std::vector<std::string> media_types;
  std::vector<std::string> patterns;
};

struct ShellConfig {
  std::string application_id;
  std::string product_name;
  int version[3] = {0, 0, 0};
  std::string window_label;
  std::string window_title;
  Size window_size;                      // inner size, logical pixels
  std::vector<std::string> icons;        // PNG images of the application icon
  std::filesystem::path data_directory;  // the web view's persistent storage
  std::filesystem::path cache_directory;
  bool automation = false;  // let WebKitWebDriver drive the window
};

// The window shell: one window with a web view showing the private origin.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Window* window(std::string_view label) = 0;
  virtual void load(std::string_view uri) = 0;
  virtual void eval(std::string_view script) = 0;

  // Runs `work` on the event loop's thread, after the current turn of the
  // loop; may be called from any thread.
  virtual void post(std::function<void()> work) = 0;

  // Hands `payload` to the page's listeners on `channel`; may be called from
  // any thread.
  virtual void emit(std::string_view channel, const nlohmann::json& payload) = 0;

  // Hands an address to the system's program for its scheme; false when no
  // program took it.
  virtual bool open_externally(const std::string& uri) = 0;

  // Puts plain UTF-8 text on the system clipboard, and hands it to the
  // clipboard manager so it stays there after the program ends.
  virtual void write_clipboard_text(const std::string& text) = 0;

  // Lets the user pick a folder; `done` gets its path, or nothing when cancelled.
  virtual void choose_folder(std::string_view title,
                             std::function<void(std::optional<std::filesystem::path>)> done) = 0;

  // Lets the user pick one or more files the filter offers; `done` gets their
  // paths in the order given, none when cancelled.
  virtual void choose_files(std::string_view title, const FileFilter& filter,
                            std::function<void(std::vector<std::filesystem::path>)> done) = 0;

  // Runs the event loop until the window is closed, quit() is called or the
  // process is asked to end (SIGTERM, SIGINT, SIGHUP: the window closes as if
  // the user closed it); the web view's storage is on disk when it returns.
  virtual int run() = 0;
  virtual void quit(int status) = 0;
};

}  // namespace nestglow::shell
