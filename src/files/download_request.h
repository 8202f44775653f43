#pragma once

#include <filesystem>

#include "shell/requests.h"

namespace nestglow::files {

// save_download (`fileName`, `text`), for the main window: saves the text as a
// new file in `folder` (never replacing one) on a thread of its own and
// answers { fileName } with the name it was saved under.
void add_download_request(shell::RequestRegistry& registry, std::filesystem::path folder, shell::PostToLoop post);

}  // namespace nestglow::files
