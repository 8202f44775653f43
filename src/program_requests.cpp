/*
 * Wires ProgramServices into the request registry, giving each group of requests the services it
 * needs. services is taken by value, and its members are moved out as groups take them. post,
 * emit, windows and process are copied for earlier groups and moved only into their last user, so
 * the order of these calls matters. Vault discovery and the runtime requests run their work off
 * the event loop.
 */
#include "program_requests.h"

#include <optional>
#include <string>
#include <string_view>

#include "files/download_request.h"
#include "net/loopback_runtime.h"
#include "net/runtime_requests.h"
#include "shell/automation_requests.h"
#include "shell/window_requests.h"
#include "updater/feed.h"
#include "updater/updater_requests.h"
#include "vaults/vault_registry.h"

namespace nestglow {

namespace {

using nlohmann::json;

constexpr std::string_view kOneStepInstall = "This Build Downloads And Installs An Update In One Step.";

// A discovery error becomes a failure; otherwise the vault list is handed over as JSON text that
// is already written.
shell::Reply discover_vaults_reply(const std::optional<std::string>& appdata) {
  const auto result = vaults::discover_vaults(appdata);
  if (result.error) return shell::Reply::failure(*result.error);
  return shell::Reply::success_text(vaults::to_json_text(result.vaults));
}

void add_vault_request(shell::RequestRegistry& registry, shell::PostToLoop post) {
  registry.add("discover_obsidian_vaults", shell::Access::EveryWindow,
               [post = std::move(post)](const json&, const shell::Respond& respond) {
                 // The appdata location is looked up on the loop's thread when the request
                 // arrives; only discovery runs on the worker.
                 shell::reply_in_background(
                     post, respond, [appdata = vaults::locate_appdata()] { return discover_vaults_reply(appdata); });
               });
}

void add_updater_requests(shell::RequestRegistry& registry, updater::UpdaterServices services) {
  auto handlers = updater::updater_handlers(std::move(services));
  registry.add("updater_check", shell::Access::MainWindow, std::move(handlers.check));
  registry.add("updater_download_and_install", shell::Access::MainWindow, std::move(handlers.download_and_install));
  registry.add("updater_policy", shell::Access::MainWindow, std::move(handlers.policy));
  // These two names stay registered but always fail with the one-step message, steering the page
  // to updater_download_and_install.
  for (const char* name : {"updater_download", "updater_install"}) {
    registry.add(name, shell::Access::MainWindow, [](const json&, const shell::Respond& respond) {
      respond(shell::Reply::failure(std::string(kOneStepInstall)));
    });
  }
}

}  // namespace

void add_program_requests(shell::RequestRegistry& registry, ProgramServices services) {
  // The tests' requests exist only when automation is set; they get a copy of emit, since the
  // locker and the updater also need it.
  if (services.automation) shell::add_automation_requests(registry, services.emit);
  net::add_runtime_requests(
      registry,
      [port = services.runtime_port](const net::RuntimeRequest& request) {
        return net::send_to_loopback_runtime(port, request);
      },
      services.post);
  files::add_download_request(registry, std::move(services.download_folder), services.post);
  files::add_locker_requests(registry, {.choose_folder = std::move(services.choose_locker_folder),
                                        .choose_files = std::move(services.choose_locker_files),
                                        .post = services.post,
                                        .emit = services.emit});
  // restart is copied out of services.process here, before process is moved away further down.
  add_updater_requests(registry, {.settings = std::move(services.updater_settings),
                                  .platform_keys = updater::edition_platform_keys(),
                                  .program = std::move(services.program_file),
                                  .post = services.post,
                                  .emit = std::move(services.emit),
                                  .restart = services.process.restart});
  files::add_folder_name_request(registry, std::move(services.choose_folder));
  // This is the last use of post, so it is moved rather than copied.
  add_vault_request(registry, std::move(services.post));
  // windows is copied here because the next call moves it.
  shell::add_window_queries(registry, services.windows);
  shell::add_window_requests(registry, std::move(services.windows));
  shell::add_process_requests(registry, std::move(services.process));
  shell::add_open_external_request(registry, std::move(services.hand_to_system));
  shell::add_clipboard_request(registry, std::move(services.write_clipboard));
  apps::add_app_requests(registry, std::move(services.apps));
}

}  // namespace nestglow
