#include "lib.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "apps/gtk/desktop_apps.h"
#include "content/content_table.h"
#include "content/outside_image.h"
#include "files/downloads.h"
#include "files/locker_requests.h"
#include "net/runtime_port.h"
#include "program_requests.h"
#include "shell/command_line.h"
#include "shell/gtk/gtk_backend.h"
#include "shell/loop_gate.h"
#include "shell/requests.h"
#include "shell/uri.h"
#include "updater/semver.h"
#include "updater/settings.h"

namespace nestglow {

namespace {

using nlohmann::json;

constexpr std::string_view kApplicationId = NESTGLOW_APPLICATION_ID;
constexpr std::string_view kProductName = "Nestglow";
constexpr shell::Size kWindowSize{1440, 900};
std::vector<std::string> application_icons() {
  std::vector<std::string> icons;
  for (const auto& file : content::icon_files()) icons.push_back(content::decompress(file));
  return icons;
}

// Under --automation the tests may point the host at a runtime of their own;
// otherwise the runtime is always on its standard port.
int runtime_port(bool automation) {
  if (!automation) return net::kRuntimePort;
  return net::parse_runtime_port(std::getenv("NESTGLOW_RUNTIME_PORT")).value_or(net::kRuntimePort);
}

// The Music Locker's and the folder tiles' dialogs. Under --automation a test may answer them itself, since
// a native dialog cannot be driven: NESTGLOW_TEST_FOLDER names the chosen folder, NESTGLOW_TEST_IMPORT the
// chosen files (one path a line).
files::ChooseFolder answered_folder_dialog(bool automation, const std::unique_ptr<shell::Backend>& backend,
                                           std::string title) {
  const char* answer = automation ? std::getenv("NESTGLOW_TEST_FOLDER") : nullptr;
  if (answer != nullptr) {
    return [folder = std::filesystem::path(answer)](auto done) { done(folder); };
  }
  return [&backend, title = std::move(title)](std::function<void(std::optional<std::filesystem::path>)> done) {
    backend->choose_folder(title, std::move(done));
  };
}

files::ChooseFiles locker_files_dialog(bool automation, const std::unique_ptr<shell::Backend>& backend) {
  const char* answer = automation ? std::getenv("NESTGLOW_TEST_IMPORT") : nullptr;
  if (answer != nullptr) {
    std::vector<std::filesystem::path> files;
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) files.emplace_back(line);
    }
    return [files = std::move(files)](auto done) { done(files); };
  }
  return [&backend](std::function<void(std::vector<std::filesystem::path>)> done) {
    backend->choose_files("Import Exported Files",
                          {.name = "Audio, Images, Video And Lyrics",
                           .media_types = {"audio/*", "image/*", "video/*"},
                           .patterns = {"*.srt", "*.vtt", "*.lrc"}},
                          std::move(done));
  };
}

// Obsidian's site icon, drawn on the Obsidian tile and in its panel; the interface asks for it under
// this path of the private origin. Under --automation a test may name another address for it
// (NESTGLOW_TEST_OBSIDIAN_IMAGE), so a local server can stand in for Obsidian's site.
constexpr std::string_view kObsidianImagePath = "/outside-images/obsidian";
constexpr std::string_view kObsidianImageAddress = "https://obsidian.md/favicon.ico";

std::string obsidian_image_address(bool automation) {
  const char* address = automation ? std::getenv("NESTGLOW_TEST_OBSIDIAN_IMAGE") : nullptr;
  return address != nullptr ? address : std::string(kObsidianImageAddress);
}

// The desktop's download folder (XDG), else Downloads in the home folder.
std::filesystem::path user_download_folder() {
  const char* named = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return files::download_folder(named != nullptr ? std::optional<std::string_view>(named) : std::nullopt,
                                g_get_home_dir());
}

// The file the program was started from, named while it is still the running program's own (an
// installed update later puts a new file under that name); `argv0` when the system does not tell.
std::string program_file(const std::string& argv0) {
  std::error_code error;
  const auto file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? argv0 : file.string();
}

// Starts the program file (after an update, the new one) with the same options.
void relaunch(std::string program, const std::vector<std::string>& options) {
  if (program.empty()) return;
  std::vector<std::string> command{std::move(program)};
  command.insert(command.end(), options.begin(), options.end());
  std::vector<char*> command_argv;
  for (auto& argument : command) command_argv.push_back(argument.data());
  command_argv.push_back(nullptr);
  g_spawn_async(nullptr, command_argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr);
}

// The version the window shell reports, from the program's semantic version.
std::array<int, 3> shell_version() {
  const auto version = updater::parse_version(updater::program_version());
  if (!version) return {0, 0, 0};
  return {static_cast<int>(version->major), static_cast<int>(version->minor), static_cast<int>(version->patch)};
}

int start(int argc, char** argv) {
  const std::string program = program_file(argc > 0 ? argv[0] : "");
  const std::vector<std::string> options(argv + std::min(argc, 1), argv + argc);
  const auto command_line = shell::parse_command_line(options);
  if (const auto* error = std::get_if<std::string>(&command_line)) {
    std::cerr << *error << '\n';
    return 2;
  }

  const content::ContentTable content(content::interface_files());
  shell::RequestRegistry registry;
  std::unique_ptr<shell::Backend> backend;
  // Worker threads reach the loop through the gate, which they share, so one
  // that finishes after the backend has gone finds the gate closed.
  const auto loop = std::make_shared<shell::LoopGate>();
  bool restart = false;
  const bool automation = std::get<shell::CommandLine>(command_line).automation;

  add_program_requests(
      registry,
      ProgramServices{
          .windows = [&backend](std::string_view label) { return backend->window(label); },
          .process = {.exit = [&backend](int status) { backend->quit(status); },
                      .restart =
                          [&backend, &restart] {
                            restart = true;
                            backend->quit(0);
                          }},
          .hand_to_system = [&backend](const std::string& uri) { return backend->open_externally(uri); },
          .write_clipboard = [&backend](const std::string& text) { backend->write_clipboard_text(text); },
          .choose_folder =
              [&backend](std::function<void(std::optional<std::filesystem::path>)> done) {
                backend->choose_folder("Choose A Folder", std::move(done));
              },
          .choose_locker_folder = answered_folder_dialog(automation, backend, "Choose A Music Locker Folder"),
          .choose_locker_files = locker_files_dialog(automation, backend),
          .post = [loop](std::function<void()> work) { loop->post(std::move(work)); },
          .runtime_port = runtime_port(automation),
          .download_folder = user_download_folder(),
          .emit = [loop](const std::string& channel, const json& payload) { loop->emit(channel, payload); },
          .updater_settings = updater::compiled_settings(),
          .program_file = program,
          .apps = {.list_applications = apps::list_installed_applications,
                   .launch_application = apps::launch_installed_application,
                   .open_folder = apps::open_in_file_manager,
                   .choose_folder = answered_folder_dialog(automation, backend, "Choose A Folder For A Tile"),
                   .folder_file = std::filesystem::path(g_get_user_data_dir()) / "nestglow" / "tile-folders.json"},
          .automation = automation,
      });

  const auto version = shell_version();
  const std::filesystem::path data_home = g_get_user_data_dir();
  const std::filesystem::path cache_home = g_get_user_cache_dir();
  shell::ShellConfig config{
      .application_id = std::string(kApplicationId),
      .product_name = std::string(kProductName),
      .version = {version[0], version[1], version[2]},
      .window_label = std::string(shell::kMainWindow),
      .window_title = std::string(kProductName),
      .window_size = kWindowSize,
      .icons = application_icons(),
      .data_directory = data_home / "nestglow",
      .cache_directory = cache_home / "nestglow",
      .automation = automation,
  };
  content::KeptImage obsidian_image(
      obsidian_image_address(automation), cache_home / "nestglow" / "outside-images" / "obsidian",
      [loop](std::function<void()> work) { loop->post(std::move(work)); }, content::fetch_outside_image);
  backend = shell::create_gtk_backend(
      &argc, &argv, std::move(config),
      [&content, &obsidian_image](std::string_view path, shell::ContentAnswer answer) {
        if (path == kObsidianImagePath) {
          obsidian_image.serve([answer = std::move(answer)](std::optional<content::Image> image) {
            if (!image) return answer(std::nullopt);
            answer(shell::ContentResponse{std::move(image->media_type), std::move(image->bytes)});
          });
          return;
        }
        try {
          auto served = content.serve(path);
          answer(shell::ContentResponse{std::string(served.media_type), std::move(served.bytes)});
        } catch (const std::exception&) {
          answer(std::nullopt);
        }
      },
      [&registry](std::string_view label, std::string_view name, const json& args, const shell::Respond& respond) {
        registry.dispatch(label, name, args, respond);
      });
  if (!backend) return EXIT_FAILURE;

  loop->open(*backend);
  backend->load(shell::kEntryUri);
  const int status = backend->run();
  loop->close();
  backend.reset();
  if (restart) relaunch(program, options);
  return status;
}

}  // namespace

int run(int argc, char** argv) {
  try {
    return start(argc, argv);
  } catch (const std::exception&) {
    return EXIT_FAILURE;
  }
}

}  // namespace nestglow
