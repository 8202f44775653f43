#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "shell/requests.h"

namespace nestglow::files {

// Shows the system's folder dialog; `done` gets the chosen folder's path, or
// nothing when the user cancelled.
using ChooseFolder = std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)>;

// The answer for a folder choice: { name } holding the folder's own name (its
// last path component) and never its path, or a failure when the choice was
// cancelled, the folder has no name (a root) or its name is not UTF-8 text.
shell::Reply folder_name_reply(const std::optional<std::filesystem::path>& folder);

// choose_folder_name, for the main window: shows the folder dialog and answers
// with folder_name_reply once the user has chosen. While one dialog is open a
// second request is refused.
void add_folder_name_request(shell::RequestRegistry& registry, ChooseFolder choose);

}  // namespace nestglow::files
