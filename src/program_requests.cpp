#include "program_requests.h"

#include <string>
#include <string_view>

#include "shell/window_requests.h"
#include "vaults/vault_registry.h"

namespace nestglow {

namespace {

using nlohmann::json;

constexpr std::string_view kUpdatesUnavailable = "Signed Updates Are Not Available In This Build Yet.";

void add_vault_request(shell::RequestRegistry& registry) {
  registry.add("discover_obsidian_vaults", shell::Access::EveryWindow, [](const json&, const shell::Respond& respond) {
    const auto result = vaults::discover_vaults(vaults::locate_appdata());
    if (result.error) {
      respond(shell::Reply::failure(*result.error));
    } else {
      respond(shell::Reply::success(vaults::to_json(result.vaults)));
    }
  });
}

void add_updater_requests(shell::RequestRegistry& registry) {
  for (const char* name : {"updater_check", "updater_download", "updater_download_and_install", "updater_install"}) {
    registry.add(name, shell::Access::MainWindow, [](const json&, const shell::Respond& respond) {
      respond(shell::Reply::failure(std::string(kUpdatesUnavailable)));
    });
  }
}

}  // namespace

void add_program_requests(shell::RequestRegistry& registry, ProgramServices services) {
  add_vault_request(registry);
  shell::add_window_requests(registry, std::move(services.windows));
  shell::add_process_requests(registry, std::move(services.process));
  add_updater_requests(registry);
  shell::add_open_external_request(registry, std::move(services.hand_to_system));
}

}  // namespace nestglow
