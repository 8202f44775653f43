#include "shell/bridge.h"

#include <random>

namespace nestglow::shell {

using nlohmann::json;

namespace {

bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string new_bridge_token() {
  std::random_device source;
  constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 8; ++i) {
    const auto word = source();
    for (int shift = 28; shift >= 0; shift -= 4) token.push_back(kHex[(word >> shift) & 0xf]);
  }
  return token;
}

std::string bridge_script(std::string_view token) {
  return R"JS((() => {
  "use strict";
  const handler = window.webkit.messageHandlers.)JS" +
         std::string(kBridgeHandler) + R"JS(;
  const post = handler.postMessage.bind(handler);
  const token = )JS" +
         json(std::string(token)).dump() + R"JS(;
  const invoke = async (name, args) => {
    let text;
    try {
      text = await post(JSON.stringify({ token, name: String(name), args: args === undefined ? {} : args }));
    } catch (failure) {
      throw failure instanceof Error ? failure : new Error(String(failure));
    }
    const reply = JSON.parse(text);
    if (reply.ok) return reply.value;
    throw new Error(reply.error);
  };
  Object.defineProperty(window, "__NESTGLOW__", {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
)JS";
}

std::variant<BridgeRequest, std::string> parse_bridge_message(std::string_view text, std::string_view token) {
  const json message = json::parse(text, nullptr, false);
  if (!message.is_object()) return std::string("Malformed Request.");
  const auto sent_token = message.find("token");
  if (sent_token == message.end() || !sent_token->is_string() ||
      !same_text(sent_token->get<std::string>(), token)) {
    return std::string("Request Not Allowed From This Page.");
  }
  const auto name = message.find("name");
  if (name == message.end() || !name->is_string()) return std::string("Malformed Request.");
  const auto args = message.find("args");
  return BridgeRequest{name->get<std::string>(), args == message.end() ? json::object() : *args};
}

std::string reply_text(const Reply& reply) {
  const json body = reply.ok ? json{{"ok", true}, {"value", reply.value}} : json{{"ok", false}, {"error", reply.error}};
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace nestglow::shell
