#include "shell/process_requests.h"

#include "shell/arguments.h"

namespace nestglow::shell {

void add_process_requests(RequestRegistry& registry, ProcessControl control) {
  registry.add("process_exit", Access::MainWindow, [exit = control.exit](const nlohmann::json& args, const Respond&) {
    exit(find_argument(args, "code") != nullptr ? whole_number_argument(args, "code") : 0);
  });
  registry.add("process_restart", Access::MainWindow,
               [restart = control.restart](const nlohmann::json&, const Respond&) { restart(); });
}

}  // namespace nestglow::shell
