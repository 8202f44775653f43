#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "shell/requests.h"

namespace nestglow::net {

// One request to the local model runtime. The address is always the runtime's
// own on the loopback interface; only the method, path and body vary.
struct RuntimeRequest {
  std::string method;
  std::string path;
  std::string body;  // empty for GET
  std::chrono::milliseconds time_limit;
};

struct RuntimeResponse {
  long status = 0;
  std::string body;
};

// Sends a request and waits for the answer; an error text when none arrived.
using RuntimeTransport = std::function<std::variant<RuntimeResponse, std::string>(const RuntimeRequest&)>;

inline constexpr std::string_view kRuntimeNotFound = "Local Runtime Not Found.";

// The model list gives up quickly: a runtime that does not answer within a few
// seconds counts as absent. A chat reply may take minutes on a processor
// without a graphics card, so it only has a generous cap.
inline constexpr std::chrono::milliseconds kModelListTimeLimit{4000};
inline constexpr std::chrono::milliseconds kChatTimeLimit{10 * 60 * 1000};

// runtime_list_models takes no arguments and becomes GET /api/tags.
std::variant<RuntimeRequest, std::string> model_list_request(const nlohmann::json& args);

// runtime_chat takes the chat body itself: `model` (text), `stream` (false)
// and `messages` (a list of {role, content}, role "system", "user" or
// "assistant"), nothing else. It becomes POST /api/chat with that body
// written in the order model, stream, messages.
std::variant<RuntimeRequest, std::string> chat_request(const nlohmann::json& args);

// The answer handed to the page: the runtime's status and body text, which the
// page reads as the runtime's own answer.
shell::Reply reply_for(const std::variant<RuntimeResponse, std::string>& outcome);

// Registers runtime_list_models and runtime_chat for the main window. The
// transport runs on a thread of its own; the answer is given through `post`.
void add_runtime_requests(shell::RequestRegistry& registry, RuntimeTransport transport, shell::PostToLoop post);

}  // namespace nestglow::net
