/*
 * Turns the page's runtime_list_models and runtime_chat arguments into RuntimeRequests and
 * registers both requests. A valid request is sent through the transport on a background thread,
 * and its outcome becomes a Reply. A bad argument is answered at once with an error text, and the
 * transport never runs. chat_request builds a new body from the checked fields rather than
 * forwarding the page's JSON.
 */
#include "net/runtime_requests.h"

#include <utility>

#include "shell/arguments.h"

namespace nestglow::net {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr std::string_view kModelListTakesNoArguments = "Model List Request Takes No Arguments.";
constexpr std::string_view kChatUnknownField = "Chat Request Has An Unknown Field.";
constexpr std::string_view kChatNeedsModel = "Chat Request Needs A Model Name.";
constexpr std::string_view kChatMustNotStream = "Chat Request Must Set Stream To False.";
constexpr std::string_view kChatNeedsMessages = "Chat Request Needs A List Of Messages.";
constexpr std::string_view kChatBadMessage = "Chat Messages Need A Role Of System, User Or Assistant And Text Content.";

bool is_role(const json& role) {
  return role.is_string() && (role == "system" || role == "user" || role == "assistant");
}

// A message must have exactly two keys, so one that also carries any other field is refused.
bool is_message(const json& message) {
  return message.is_object() && message.size() == 2 && message.contains("role") && message.contains("content") &&
         is_role(message["role"]) && message["content"].is_string();
}

void add_request(shell::RequestRegistry& registry, std::string name,
                 std::variant<RuntimeRequest, std::string> (*build)(const json&), RuntimeTransport transport,
                 shell::PostToLoop post) {
  registry.add(std::move(name), shell::Access::MainWindow,
               [build, transport = std::move(transport), post = std::move(post)](const json& args,
                                                                                 const shell::Respond& respond) {
                 // The builder runs on the thread that received the request; only sending through
                 // the transport moves to the worker.
                 auto request = build(args);
                 if (auto* error = std::get_if<std::string>(&request)) {
                   respond(shell::Reply::failure(std::move(*error)));
                   return;
                 }
                 // The built request is moved into the worker's lambda and the transport is
                 // copied, so the worker owns everything it sends.
                 shell::reply_in_background(post, respond,
                                            [transport, request = std::get<RuntimeRequest>(std::move(request))] {
                                              return reply_for(transport(request));
                                            });
               });
}

}  // namespace

std::variant<RuntimeRequest, std::string> model_list_request(const json& args) {
  // Only a missing argument (null) or an empty object is accepted; for example, [] or {"x":1} is
  // refused.
  if (!args.is_null() && !(args.is_object() && args.empty())) return std::string(kModelListTakesNoArguments);
  return RuntimeRequest{.method = "GET", .path = "/api/tags", .body = {}, .time_limit = kModelListTimeLimit};
}

std::variant<RuntimeRequest, std::string> chat_request(const json& args) {
  // Arguments that are not an object get the model error, because no model can be read from them.
  if (!args.is_object()) return std::string(kChatNeedsModel);
  // The unknown-key check runs first: {"model":"m","stream":false,"messages":[],"x":1} reports the
  // unknown field, not the empty messages.
  for (const auto& [key, value] : args.items()) {
    if (key != "model" && key != "stream" && key != "messages") return std::string(kChatUnknownField);
  }
  const json* model = shell::find_argument(args, "model");
  if (model == nullptr || !model->is_string() || model->get_ref<const std::string&>().empty()) {
    return std::string(kChatNeedsModel);
  }
  const json* stream = shell::find_argument(args, "stream");
  // Only the JSON value false passes; a missing stream, true, or any other value gives the stream
  // error.
  if (stream == nullptr || *stream != false) return std::string(kChatMustNotStream);
  const json* messages = shell::find_argument(args, "messages");
  if (messages == nullptr || !messages->is_array() || messages->empty()) return std::string(kChatNeedsMessages);

  // ordered_json keeps insertion order, so the body is written as model, stream, messages.
  ordered_json body = ordered_json::object();
  body["model"] = model->get<std::string>();
  body["stream"] = false;
  body["messages"] = ordered_json::array();
  for (const auto& message : *messages) {
    // One bad message fails the whole request, and no part of the body is returned.
    if (!is_message(message)) return std::string(kChatBadMessage);
    ordered_json entry = ordered_json::object();
    entry["role"] = message["role"].get<std::string>();
    entry["content"] = message["content"].get<std::string>();
    body["messages"].push_back(std::move(entry));
  }
  return RuntimeRequest{.method = "POST", .path = "/api/chat", .body = body.dump(), .time_limit = kChatTimeLimit};
}

// Any status the runtime sends, including an error status, becomes a successful reply; only a
// transport error text becomes a failure.
shell::Reply reply_for(const std::variant<RuntimeResponse, std::string>& outcome) {
  if (const auto* error = std::get_if<std::string>(&outcome)) return shell::Reply::failure(*error);
  const auto& response = std::get<RuntimeResponse>(outcome);
  return shell::Reply::success(json{{"status", response.status}, {"body", response.body}});
}

void add_runtime_requests(shell::RequestRegistry& registry, RuntimeTransport transport, shell::PostToLoop post) {
  add_request(registry, "runtime_list_models", model_list_request, transport, post);
  // The transport and post are copied for the first registration and moved into the second, which
  // is their last use.
  add_request(registry, "runtime_chat", chat_request, std::move(transport), std::move(post));
}

}  // namespace nestglow::net
