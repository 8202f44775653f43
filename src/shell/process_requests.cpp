#include "shell/process_requests.h"

#include <limits>

namespace nestglow::shell {

void add_process_requests(RequestRegistry& registry, ProcessControl control) {
  registry.add("process_exit", Access::MainWindow,
               [exit = control.exit](const nlohmann::json& args, const Respond& respond) {
    int status = 0;
    if (const auto code = args.find("code"); code != args.end()) {
      if (!code->is_number_integer() || *code < std::numeric_limits<int>::min() ||
          *code > std::numeric_limits<int>::max()) {
        respond(Reply::failure("Argument Must Be A Whole Number: code."));
        return;
      }
      status = code->get<int>();
    }
    exit(status);
  });
  registry.add("process_restart", Access::MainWindow,
               [restart = control.restart](const nlohmann::json&, const Respond&) { restart(); });
}

}  // namespace nestglow::shell
