#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "files/folder_name_request.h"
#include "shell/requests.h"

namespace nestglow::apps {

// What the tile requests ask of the desktop. Each runs on the event loop's thread.
struct AppServices {
  // The installed applications the desktop's menu shows, as the list list_applications answers.
  std::function<nlohmann::json()> list_applications;
  // Starts the application of a desktop entry id through the desktop's own launcher, with no
  // arguments; an error text when it is not installed, not shown in the menu or did not start.
  std::function<std::optional<std::string>(const std::string& app_id)> launch_application;
  // Opens a folder in the system's file manager; false when none took it.
  std::function<bool(const std::filesystem::path& folder)> open_folder;
  // The native folder dialog behind choose_tile_folder.
  files::ChooseFolder choose_folder;
  // The host's own file of the folders on tiles.
  std::filesystem::path folder_file;
};

// Whether `id` has the form of a desktop entry id ("org.example.App.desktop"): letters,
// digits and "_.+-" only, ending in ".desktop", at most 255 bytes.
bool is_desktop_entry_id(std::string_view id);

// The tile requests, all for the main window:
// - list_applications: [{ id, name, genericName, icon }], icon a small PNG data: address or null;
// - launch_application (`appId`): starts that installed application;
// - choose_tile_folder: the folder dialog; keeps the chosen folder and answers { folderId, name };
// - open_folder (`folderId`): opens a kept folder in the file manager; an unknown id or a folder
//   that is gone answers "This Folder Is No Longer Available.".
void add_app_requests(shell::RequestRegistry& registry, AppServices services);

}  // namespace nestglow::apps
