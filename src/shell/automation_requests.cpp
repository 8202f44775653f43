/*
 * Registers the tests' automation_emit_event request, which sends a payload to the page through
 * emit from a separate thread and then answers with success.
 */
#include "shell/automation_requests.h"

#include <thread>

#include "shell/arguments.h"

namespace nestglow::shell {

void add_automation_requests(RequestRegistry& registry, EmitEvent emit) {
  registry.add("automation_emit_event", Access::MainWindow,
               [emit = std::move(emit)](const nlohmann::json& args, const Respond& respond) {
                 // A missing or non-text channel throws ArgumentError, and no event is sent.
                 const std::string& channel = text_argument(args, "channel");
                 const nlohmann::json* payload = find_argument(args, "payload");
                 // The worker captures channel and payload by reference; these stay valid because
                 // join waits for it before the handler goes on. A missing payload is sent as JSON
                 // null.
                 std::thread worker([&] { emit(channel, payload == nullptr ? nullptr : *payload); });
                 worker.join();
                 respond(Reply::success());
               });
}

}  // namespace nestglow::shell
