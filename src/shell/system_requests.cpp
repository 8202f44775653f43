#include "shell/system_requests.h"

#include "shell/arguments.h"
#include "shell/navigation.h"

namespace nestglow::shell {

void add_open_external_request(RequestRegistry& registry, HandToSystem hand_to_system) {
  registry.add("open_external", Access::MainWindow,
               [hand_to_system = std::move(hand_to_system)](const nlohmann::json& args, const Respond& respond) {
                 const std::string& uri = text_argument(args, "uri");
                 if (!is_system_address(uri)) {
                   respond(Reply::failure("Address Not Allowed Outside The App."));
                 } else if (!hand_to_system(uri)) {
                   respond(Reply::failure("No Program Opens This Address."));
                 } else {
                   respond(Reply::success());
                 }
               });
}

}  // namespace nestglow::shell
