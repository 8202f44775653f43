#include "shell/automation_requests.h"

#include <thread>

namespace nestglow::shell {

void add_automation_requests(RequestRegistry& registry, EmitEvent emit) {
  registry.add("automation_emit_event", Access::MainWindow,
               [emit = std::move(emit)](const nlohmann::json& args, const Respond& respond) {
                 const auto channel = args.find("channel");
                 if (channel == args.end() || !channel->is_string()) {
                   respond(Reply::failure("Argument Must Be Text: channel."));
                   return;
                 }
                 const auto payload = args.find("payload");
                 std::thread worker([&] { emit(channel->get<std::string>(), payload == args.end() ? nullptr : *payload); });
                 worker.join();
                 respond(Reply::success());
               });
}

}  // namespace nestglow::shell
