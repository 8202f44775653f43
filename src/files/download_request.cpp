#include "files/download_request.h"

#include <string>

#include "files/downloads.h"
#include "shell/arguments.h"

namespace nestglow::files {

using nlohmann::json;

void add_download_request(shell::RequestRegistry& registry, std::filesystem::path folder, shell::PostToLoop post) {
  registry.add("save_download", shell::Access::MainWindow,
               [folder = std::move(folder), post = std::move(post)](const json& args, const shell::Respond& respond) {
                 const std::string& file_name = shell::text_argument(args, "fileName");
                 const std::string& text = shell::text_argument(args, "text");
                 shell::reply_in_background(post, respond, [folder, file_name, text] {
                   const SavedDownload saved = save_download(folder, file_name, text);
                   if (saved.error) return shell::Reply::failure(*saved.error);
                   return shell::Reply::success(json{{"fileName", saved.file_name}});
                 });
               });
}

}  // namespace nestglow::files
