#include "files/folder_name_request.h"

#include <memory>
#include <string>
#include <utility>

#include "vaults/unicode_text.h"

namespace nestglow::files {

shell::Reply folder_name_reply(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return shell::Reply::failure("Folder Choice Was Cancelled.");
  std::filesystem::path path = folder->lexically_normal();
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  const std::string name = path.has_relative_path() ? path.filename().string() : std::string();
  if (name.empty() || name == "." || name == "..") return shell::Reply::failure("The Chosen Folder Has No Name.");
  if (!vaults::is_valid_utf8(name)) return shell::Reply::failure("The Chosen Folder’s Name Is Not Readable Text.");
  return shell::Reply::success(nlohmann::json{{"name", name}});
}

void add_folder_name_request(shell::RequestRegistry& registry, ChooseFolder choose) {
  registry.add("choose_folder_name", shell::Access::MainWindow,
               [choose = std::move(choose), open = std::make_shared<bool>(false)](const nlohmann::json&,
                                                                                  const shell::Respond& respond) {
                 if (*open) return respond(shell::Reply::failure("A Folder Dialog Is Already Open."));
                 *open = true;
                 choose([open, respond](std::optional<std::filesystem::path> folder) {
                   *open = false;
                   respond(folder_name_reply(folder));
                 });
               });
}

}  // namespace nestglow::files
