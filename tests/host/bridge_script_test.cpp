/*
 * Runs the page bridge script inside a bare JavaScriptCore context with a scripted message
 * handler, then checks from script what page code can observe. The fixture records each posted
 * message in window.sent and answers with the text in window.reply, and every test reads results
 * back as text through run. The cases cover globals the page replaces before a request, attempts
 * to overwrite the bridge, host error replies, and event delivery through event_script to the
 * listeners of one channel.
 */
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "shell/bridge.h"

namespace nestglow::shell {
namespace {

// Tests search everything page code could observe for this exact text.
constexpr char kToken[] = "5eb7c0ffee5eb7c0ffee5eb7c0ffee5eb7c0ffee5eb7c0ffee5eb7c0ffee0001";

// A script context standing in for the page: a window with the message
// handler, which records what is posted and answers with `window.reply`.
class BridgeScriptInPage : public ::testing::Test {
 protected:
  // The handler binds Promise.resolve before any test wraps Promise.prototype.then, and the bridge
  // script is evaluated last, once window.webkit exists.
  void SetUp() override {
    context_ = jsc_context_new();
    run(R"JS(
      globalThis.window = globalThis;
      window.sent = [];
      window.reply = '{"ok":true,"value":"Nestglow"}';
      const resolve = Promise.resolve.bind(Promise);
      window.webkit = { messageHandlers: { nestglow: { postMessage(text) {
        window.sent.push(text);
        return resolve(window.reply);
      } } } };
    )JS");
    run(bridge_script(kToken));
  }

  void TearDown() override { g_object_unref(context_); }

  // Runs a script (pending promise reactions run before it returns) and gives
  // its value as text.
  std::string run(const std::string& script) {
    JSCValue* value = jsc_context_evaluate(context_, script.c_str(), static_cast<gssize>(script.size()));
    // A thrown script exception fails the test but is then cleared, so later run calls in the same
    // context still evaluate.
    if (JSCException* exception = jsc_context_get_exception(context_)) {
      ADD_FAILURE() << jsc_exception_get_message(exception) << "\n" << script;
      jsc_context_clear_exception(context_);
    }
    // jsc_value_to_string returns newly allocated text that is freed with g_free; a null result
    // becomes an empty string.
    gchar* text = jsc_value_to_string(value);
    std::string result = text != nullptr ? text : "";
    g_free(text);
    g_object_unref(value);
    return result;
  }

  JSCContext* context_ = nullptr;
};

// Wraps each global a request might pass through, plus an Object.prototype toJSON getter that sees
// every object being stringified, and pushes all they receive into window.seen; the request must
// still resolve while no recorded text contains the token.
TEST_F(BridgeScriptInPage, ReplacedGlobalsNeverSeeTheToken) {
  // Every global the page could replace before a request, recording all it is given.
  run(R"JS(
    window.seen = [];
    const stringify = JSON.stringify;
    const apply = Reflect.apply;
    const functionText = Function.prototype.toString;
    const push = (value) => {
      let text;
      if (typeof value === "string") {
        text = value;
      } else if (typeof value === "function") {
        text = apply(functionText, value, []);
      } else {
        try { text = stringify(value); } catch (e) { text = "?"; }
      }
      window.seen.push(text === undefined ? "undefined" : text);
    };
    const wrap = (owner, key) => {
      const original = owner[key];
      owner[key] = function (...args) {
        push(this);
        for (const arg of args) push(arg);
        return apply(original, this, args);
      };
    };
    wrap(JSON, "stringify");
    wrap(JSON, "parse");
    wrap(Function.prototype, "bind");
    wrap(Function.prototype, "call");
    wrap(Function.prototype, "apply");
    wrap(Promise.prototype, "then");
    wrap(Object, "freeze");
    wrap(Object, "defineProperty");
    wrap(globalThis, "String");
    wrap(window.webkit.messageHandlers.nestglow, "postMessage");
    let recording = false;
    Object.defineProperty(Object.prototype, "toJSON", {
      get() {
        if (!recording) {
          recording = true;
          push(this);
          recording = false;
        }
        return undefined;
      },
      configurable: true,
    });
    window.answer = null;
    window.__NESTGLOW__.invoke("window_title", { label: "main" }).then(
      (value) => { window.answer = "value:" + value; },
      (error) => { window.answer = "error:" + error.message; });
  )JS");

  // Because run drains pending promise reactions, the then handlers have already set window.answer
  // here.
  EXPECT_EQ(run("window.answer"), "value:Nestglow");
  ASSERT_EQ(run("window.sent.length"), "1");
  const auto posted = nlohmann::json::parse(run("window.sent[0]"));
  // The one posted message carries the token next to name and args, so only the message handler
  // receives it.
  EXPECT_EQ(posted, (nlohmann::json{{"token", kToken}, {"name", "window_title"}, {"args", {{"label", "main"}}}}));
  // The replaced functions were on the request's way, but the token never reached them.
  EXPECT_EQ(run(R"JS(window.seen.some((text) => text === '{"label":"main"}'))JS"), "true");
  // The token is spliced into the script as a literal search string, which works only while it
  // holds no quote or backslash.
  EXPECT_EQ(run(R"JS(window.seen.filter((text) => text.indexOf(")JS" + std::string(kToken) + R"JS(") >= 0).length)JS"),
            "0");
}

// Both overwrite attempts are swallowed by their catch; the checks then show the object is frozen,
// the window property is not configurable, and invoke still declares two parameters.
TEST_F(BridgeScriptInPage, TheBridgeCannotBeReplacedAndShowsNoToken) {
  run(R"JS(
    try { window.__NESTGLOW__ = { invoke() {} }; } catch (e) {}
    try { window.__NESTGLOW__.invoke = () => {}; } catch (e) {}
  )JS");
  EXPECT_EQ(run("Object.isFrozen(window.__NESTGLOW__) && Object.getOwnPropertyDescriptor(window, "
                "'__NESTGLOW__').configurable === false"),
            "true");
  EXPECT_EQ(run("typeof window.__NESTGLOW__.invoke === 'function' && window.__NESTGLOW__.invoke.length"), "2");
  // String applied to a function gives its source text, so a token written into a function body,
  // or held as an own property, would appear in this joined text.
  const std::string visible = run(R"JS(
    [window.__NESTGLOW__.invoke, window.__NESTGLOW__.listen, window.__NESTGLOW__.deliver].map(String).join("\n") +
      Object.getOwnPropertyNames(window.__NESTGLOW__).join(",")
  )JS");
  EXPECT_NE(visible.find("invoke"), std::string::npos);
  EXPECT_EQ(visible.find(kToken), std::string::npos) << visible;
}

// A reply with ok false must reject with a real Error whose message is the host's error text
// unchanged.
TEST_F(BridgeScriptInPage, HostErrorsRejectWithTheirText) {
  run(R"JS(
    window.reply = '{"ok":false,"error":"Request Not Allowed: window_close."}';
    window.answer = null;
    window.__NESTGLOW__.invoke("window_close", { label: "main" }).then(
      () => { window.answer = "resolved"; },
      (error) => { window.answer = (error instanceof Error) + ":" + error.message; });
  )JS");
  EXPECT_EQ(run("window.answer"), "true:Request Not Allowed: window_close.");
}

// setTimeout is replaced with a no-op after the listeners are added, so nothing deferred through
// it runs during the test; the throwing listener must not stop the listener after it from hearing.
TEST_F(BridgeScriptInPage, EventsReachTheListenersOfTheirChannelUntilTheyStop) {
  run(R"JS(
    window.heard = [];
    window.stopFirst = window.__NESTGLOW__.listen("progress", (payload) => window.heard.push("first " + JSON.stringify(payload)));
    window.__NESTGLOW__.listen("progress", () => { throw new Error("a failing listener"); });
    window.__NESTGLOW__.listen("progress", (payload) => window.heard.push("second " + JSON.stringify(payload)));
    window.__NESTGLOW__.listen("other", (payload) => window.heard.push("other " + JSON.stringify(payload)));
    window.setTimeout = () => {};
  )JS");
  // The payload text holds a quote, a backslash, U+2028 and a closing script tag, all of which
  // must survive being written into a script by event_script.
  const nlohmann::json payload = {{"done", 2}, {"text", "quote \" backslash \\ line\u2028 </script>"}};
  run(event_script("progress", payload));
  run("window.stopFirst()");
  run(event_script("progress", 3));
  run(event_script("nobody", 4));

  const auto heard = nlohmann::json::parse(run("JSON.stringify(window.heard)"));
  ASSERT_EQ(heard.size(), 3u) << heard.dump();
  // substr(6) drops the "first " prefix; the rest must parse back to exactly the payload.
  EXPECT_EQ(nlohmann::json::parse(heard[0].get<std::string>().substr(6)), payload);
  EXPECT_TRUE(heard[0].get<std::string>().starts_with("first "));
  EXPECT_TRUE(heard[1].get<std::string>().starts_with("second "));
  // Only three entries: after stopFirst the first listener is gone, the "other" listener never
  // hears "progress", and the "nobody" channel reaches no listener.
  EXPECT_EQ(heard[2], "second 3");
}

}  // namespace
}  // namespace nestglow::shell
