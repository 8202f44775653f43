#include "shell/requests.h"

#include <exception>

#include "shell/permissions.h"

namespace nestglow::shell {

void RequestRouter::add(std::string name, RequestHandler handler) {
  handlers_.insert_or_assign(std::move(name), std::move(handler));
}

void RequestRouter::dispatch(std::string_view window_label, std::string_view name, const nlohmann::json& args,
                             const Respond& respond) const {
  const auto permission = permission_for(window_label, name);
  const auto handler = handlers_.find(name);
  if (!permission || handler == handlers_.end()) {
    respond(Reply::failure("Unknown Request: " + std::string(name) + "."));
    return;
  }
  if (*permission == Permission::Refused) {
    respond(Reply::failure("Request Not Allowed: " + std::string(name) + "."));
    return;
  }
  if (!args.is_object()) {
    respond(Reply::failure("Request Arguments Must Be An Object."));
    return;
  }
  try {
    handler->second(args, respond);
  } catch (const std::exception&) {
    respond(Reply::failure("Request Failed: " + std::string(name) + "."));
  }
}

}  // namespace nestglow::shell
