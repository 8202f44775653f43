#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "shell/requests.h"
#include "updater/settings.h"

// The updater's requests: a feed check, and the download and install of the update it found.
namespace nestglow::updater {

inline constexpr std::string_view kNoPendingUpdate = "No Update Is Waiting Under This Handle.";
inline constexpr std::string_view kUpdatedByPackageManager = "This Copy Is Updated By The System’s Package Manager.";

struct UpdaterServices {
  UpdaterSettings settings;
  // The platform keys the feed is read with, in order.
  std::span<const std::string_view> platform_keys;
  // The program file an installed update replaces.
  std::filesystem::path program;
  shell::PostToLoop post;
  // Sends the download's progress to the page.
  shell::EmitEvent emit;
  // Starts the program file afresh with the same arguments, then ends this process with status 0.
  std::function<void()> restart;
};

struct UpdaterHandlers {
  // updater_check (`timeout` in milliseconds, 15000 when absent): the update metadata, null
  // when there is no update, or the failure's text.
  shell::RequestHandler check;
  // updater_download_and_install (`rid` from a check, optional `channel`): while the download
  // runs, {"downloaded", "total"} (bytes) on the channel each time another whole percent has
  // arrived; once the new program is in place the process restarts and the request never
  // answers. A failure answers its text and changes nothing. A copy updated by the package manager
  // refuses every install with kUpdatedByPackageManager before anything is downloaded.
  shell::RequestHandler download_and_install;
  // updater_policy: {"updatedBy": "program"} when an install request puts the update in place,
  // {"updatedBy": "package-manager"} when the system's package manager does.
  shell::RequestHandler policy;
};

// Network and file work runs on threads of its own; every answer is given through `post`.
// The found updates are kept by the handlers, on the event loop's thread.
UpdaterHandlers updater_handlers(UpdaterServices services);

}  // namespace nestglow::updater
