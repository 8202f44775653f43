#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace nestglow::apps {

// The installed applications the desktop's menu shows (desktop entries that are neither
// hidden nor marked NoDisplay, nor meant for another desktop), sorted by name ignoring case:
// [{ id, name, genericName, icon }], where icon is a 32-pixel PNG of the entry's icon from
// the icon theme as a data: address, or null when the theme has none. Needs GTK.
nlohmann::json list_installed_applications();

// Starts the shown application of a desktop entry id through GIO's launcher: the entry's own
// command line, no shell, no arguments. An error text when it cannot.
std::optional<std::string> launch_installed_application(const std::string& app_id);

// Hands the folder to the system's default program for folders (the file manager).
bool open_in_file_manager(const std::filesystem::path& folder);

}  // namespace nestglow::apps
