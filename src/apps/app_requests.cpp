/*
 * Registers the tile requests with the shell's request registry. Each is a closure that reads its
 * arguments, checks them and answers once through the respond callback it is given. The
 * application requests pass straight to the AppServices functions. The folder requests share one
 * FolderStore, so the page only ever holds folder ids while the paths stay in the host's file. The
 * folder dialog is asynchronous, so its request answers later, from the dialog's callback.
 */
#include "apps/app_requests.h"

#include <memory>
#include <utility>

#include "apps/folder_store.h"
#include "shell/arguments.h"

namespace nestglow::apps {

namespace {

using nlohmann::json;
using shell::Reply;

constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::size_t kMaxEntryId = 255;
constexpr std::string_view kFolderGone = "This Folder Is No Longer Available.";

// The characters a desktop entry id may hold; any other character, such as a space or "/", makes
// is_desktop_entry_id refuse the id.
bool is_entry_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '+' || c == '-';
}

void add_folder_requests(shell::RequestRegistry& registry, const AppServices& services) {
  const auto store = std::make_shared<FolderStore>(services.folder_file);
  registry.add("choose_tile_folder", shell::Access::MainWindow,
               [store, choose = services.choose_folder, open = std::make_shared<bool>(false)](
                   const json&, const shell::Respond& respond) {
                 // The shared open flag lets only one dialog run at a time; a second request while
                 // one is up fails at once instead of queuing.
                 if (*open) return respond(Reply::failure("A Folder Dialog Is Already Open."));
                 *open = true;
                 choose([store, open, respond](std::optional<std::filesystem::path> folder) {
                   *open = false;
                   Reply named = files::folder_name_reply(folder);
                   // A reply from folder_name_reply that is not ok is passed to the page
                   // unchanged.
                   if (!named.ok) return respond(std::move(named));
                   const auto id = store->add(*folder);
                   if (!id) return respond(Reply::failure("The Folder Could Not Be Remembered."));
                   respond(Reply::success(json{{"folderId", *id}, {"name", named.value["name"]}}));
                 });
               });
  registry.add("open_folder", shell::Access::MainWindow,
               [store, open_folder = services.open_folder](const json& args, const shell::Respond& respond) {
                 const auto folder = store->find(shell::text_argument(args, "folderId"));
                 std::error_code error;
                 // A wrongly formed id, an unknown id and a folder that is no longer a directory
                 // all get the same answer; the error_code overload keeps is_directory from
                 // throwing.
                 if (!folder || !std::filesystem::is_directory(*folder, error)) {
                   return respond(Reply::failure(std::string(kFolderGone)));
                 }
                 if (!open_folder(*folder)) return respond(Reply::failure("No File Manager Opens This Folder."));
                 respond(Reply::success());
               });
}

}  // namespace

bool is_desktop_entry_id(std::string_view id) {
  // Example: "org.example.App.desktop" is 23 bytes, which is more than the 8 of ".desktop" and
  // under 255; it ends in ".desktop", holds only allowed characters and starts with 'o', so it
  // passes. ".desktop" alone fails the length test.
  if (id.size() <= kDesktopSuffix.size() || id.size() > kMaxEntryId) return false;
  if (id.substr(id.size() - kDesktopSuffix.size()) != kDesktopSuffix) return false;
  for (const char c : id) {
    if (!is_entry_character(c)) return false;
  }
  return id.front() != '.' && id.front() != '-';
}

void add_app_requests(shell::RequestRegistry& registry, AppServices services) {
  registry.add("list_applications", shell::Access::MainWindow,
               [list = services.list_applications](const json&, const shell::Respond& respond) {
                 respond(Reply::success(list()));
               });
  registry.add("launch_application", shell::Access::MainWindow,
               [launch = services.launch_application](const json& args, const shell::Respond& respond) {
                 const std::string& id = shell::text_argument(args, "appId");
                 // The id's form is checked here, before launch ever sees it.
                 if (!is_desktop_entry_id(id)) return respond(Reply::failure("This Application Is Not Installed."));
                 const auto error = launch(id);
                 respond(error ? Reply::failure(*error) : Reply::success());
               });
  add_folder_requests(registry, services);
}

}  // namespace nestglow::apps
