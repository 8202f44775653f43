#include "shell/automation_requests.h"

#include <thread>

#include "shell/arguments.h"
#include "shell/window_requests.h"

namespace nestglow::shell {

void add_automation_requests(RequestRegistry& registry, const WindowLookup& windows, EmitEvent emit) {
  add_window_queries(registry, windows);
  registry.add("automation_emit_event", Access::MainWindow,
               [emit = std::move(emit)](const nlohmann::json& args, const Respond& respond) {
                 const std::string& channel = text_argument(args, "channel");
                 const nlohmann::json* payload = find_argument(args, "payload");
                 std::thread worker([&] { emit(channel, payload == nullptr ? nullptr : *payload); });
                 worker.join();
                 respond(Reply::success());
               });
}

}  // namespace nestglow::shell
