/*
 * Holds the host's side of the page bridge: the injected script, the checking of messages the page
 * posts, and the texts sent back as replies and events. new_bridge_token makes a random token that
 * bridge_script bakes into the page. parse_bridge_message refuses any message without that token.
 * Incoming text is checked for size and nesting before it is parsed. Outgoing JSON replaces
 * invalid UTF-8 instead of throwing.
 */
#include "shell/bridge.h"

#include <optional>
#include <random>

namespace nestglow::shell {

using nlohmann::json;

namespace {

// Strings of different lengths return at once. For equal lengths, every byte difference is ORed
// together, so the time taken does not depend on where the first mismatch lies.
bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// JSON text as a script literal: everything beyond ASCII is escaped, and text
// that is not UTF-8 is replaced rather than refused.
std::string script_literal(const json& value) { return value.dump(-1, ' ', true, json::error_handler_t::replace); }

// Why the text is not read: too long, or arrays and objects nested deeper
// than the limit (brackets inside strings do not count).
std::optional<std::string> outside_limits(std::string_view text) {
  // The size check runs before the character scan, so an oversized text is never walked.
  if (text.size() > kMaxMessageBytes) return "Request Too Large.";
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  // Brackets inside strings are skipped and a backslash escapes the next character, so in
  // {"a":"\"[["} the depth only reaches 1.
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxMessageDepth) return "Request Nested Too Deeply.";
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

// Each draw gives eight hex digits from bits 31 down to 0, and eight draws make a 64-digit token.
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

// The script keeps its own references to JSON, Set methods, Error and String when it is injected,
// so the page can swap those globals later without changing the bridge. __NESTGLOW__ is frozen,
// non-writable and non-configurable, and deliver is non-enumerable. The token goes in through
// script_literal so that it is correctly quoted.
std::string bridge_script(std::string_view token) {
  // The token is a constant of the outer function only: the source text of
  // the functions the page can reach never holds it.
  return R"JS((() => {
  "use strict";
  const handler = window.webkit.messageHandlers.)JS" +
         std::string(kBridgeHandler) + R"JS(;
  const uncurry = Function.prototype.call.bind(Function.prototype.bind, Function.prototype.call);
  const post = Function.prototype.bind.call(handler.postMessage, handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const HostError = Error;
  const toText = String;
  const freeze = Object.freeze;
  const defineProperty = Object.defineProperty;
  const SafeSet = Set;
  const setAdd = uncurry(Set.prototype.add);
  const setDelete = uncurry(Set.prototype.delete);
  const setValues = uncurry(Set.prototype.values);
  const setSize = uncurry(Object.getOwnPropertyDescriptor(Set.prototype, "size").get);
  const iteratorNext = uncurry(Object.getPrototypeOf(new Set().values()).next);
  const token = )JS" +
         script_literal(std::string(token)) + R"JS(;
  const listeners = { __proto__: null };

  const invoke = async (name, args) => {
    const argsText = stringify(args === undefined ? {} : args);
    const message = '{"token":' + '"' + token + '","name":' + stringify(toText(name)) + ',"args":' +
      (argsText === undefined ? "null" : argsText) + "}";
    let text;
    try {
      text = await post(message);
    } catch (failure) {
      throw failure instanceof HostError ? failure : new HostError(toText(failure));
    }
    const reply = parse(text);
    if (reply.ok) return reply.value;
    throw new HostError(reply.error);
  };

  const listen = (channel, callback) => {
    const key = toText(channel);
    if (typeof callback !== "function") throw new HostError("A Listener Must Be A Function.");
    const entry = { callback };
    const set = listeners[key] || (listeners[key] = new SafeSet());
    setAdd(set, entry);
    return () => {
      setDelete(set, entry);
      if (setSize(set) === 0 && listeners[key] === set) delete listeners[key];
    };
  };

  const deliver = (channel, payload) => {
    const set = listeners[toText(channel)];
    if (!set) return;
    const entries = [];
    for (const values = setValues(set); ; ) {
      const step = iteratorNext(values);
      if (step.done) break;
      entries[entries.length] = step.value;
    }
    for (let i = 0; i < entries.length; i += 1) {
      try {
        entries[i].callback(payload);
      } catch (failure) {
        window.setTimeout(() => { throw failure; }, 0);
      }
    }
  };

  const bridge = { invoke, listen };
  defineProperty(bridge, "deliver", { value: deliver, enumerable: false });
  defineProperty(window, "__NESTGLOW__", {
    value: freeze(bridge),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
)JS";
}

// The existence test means an event sent before the bridge script has run is dropped without a
// script error.
std::string event_script(std::string_view channel, const json& payload) {
  return "window.__NESTGLOW__ && window.__NESTGLOW__.deliver(" + script_literal(std::string(channel)) + ", " +
         script_literal(payload) + ");";
}

std::variant<BridgeRequest, std::string> parse_bridge_message(std::string_view text, std::string_view token) {
  if (auto error = outside_limits(text)) return *error;
  // With exceptions turned off, bad JSON parses to a discarded value, which is not an object and
  // so gives "Malformed Request."
  const json message = json::parse(text, nullptr, false);
  if (!message.is_object()) return std::string("Malformed Request.");
  const auto sent_token = message.find("token");
  // The token is checked before the name, so a message with the wrong token is refused as not
  // allowed, however malformed the rest is.
  if (sent_token == message.end() || !sent_token->is_string() || !same_text(sent_token->get<std::string>(), token)) {
    return std::string("Request Not Allowed From This Page.");
  }
  const auto name = message.find("name");
  if (name == message.end() || !name->is_string()) return std::string("Malformed Request.");
  const auto args = message.find("args");
  // A missing args becomes an empty object; args of any other kind is passed on unchanged for the
  // handler to check.
  return BridgeRequest{name->get<std::string>(), args == message.end() ? json::object() : *args};
}

std::string reply_text(const Reply& reply) {
  constexpr auto replace = json::error_handler_t::replace;
  // Failures are written with ensure_ascii off; invalid UTF-8 in the error text is replaced rather
  // than making dump throw.
  if (!reply.ok) return json{{"ok", false}, {"error", reply.error}}.dump(-1, ' ', false, replace);
  // Written around the value rather than copying it into an envelope: a large answer (ten thousand vaults)
  // would otherwise be copied whole and freed again on the event loop's thread.
  const std::string head = R"({"ok":true,"value":)";
  // value_text is spliced in unchanged, so it must already be complete JSON text; an empty
  // value_text falls back to writing value.
  if (!reply.value_text.empty()) return head + reply.value_text + "}";
  return head + reply.value.dump(-1, ' ', false, replace) + "}";
}

}  // namespace nestglow::shell
