#include "shell/requests.h"

#include <exception>

#include "shell/arguments.h"

namespace nestglow::shell {

void RequestRegistry::add(std::string name, Access access, RequestHandler handler) {
  entries_.insert_or_assign(std::move(name), Entry{access, std::move(handler)});
}

std::optional<Permission> RequestRegistry::permission_for(std::string_view window_label, std::string_view name) const {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) return std::nullopt;
  switch (entry->second.access) {
    case Access::EveryWindow:
      return Permission::Allowed;
    case Access::MainWindow:
      return window_label == kMainWindow ? Permission::Allowed : Permission::Refused;
    case Access::Refused:
      break;
  }
  return Permission::Refused;
}

void RequestRegistry::dispatch(std::string_view window_label, std::string_view name, const nlohmann::json& args,
                               const Respond& respond) const {
  const auto permission = permission_for(window_label, name);
  if (!permission) {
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
    entries_.find(name)->second.handler(args, respond);
  } catch (const ArgumentError& error) {
    respond(Reply::failure(error.what()));
  } catch (const std::exception&) {
    respond(Reply::failure("Request Failed: " + std::string(name) + "."));
  }
}

std::vector<std::string> RequestRegistry::names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace nestglow::shell
