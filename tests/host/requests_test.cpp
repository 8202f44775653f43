#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <thread>

#include "shell/automation_requests.h"
#include "shell/bridge.h"
#include "shell/process_requests.h"
#include "shell/requests.h"
#include "shell/system_requests.h"
#include "shell/window_requests.h"

namespace nestglow::shell {
namespace {

using nlohmann::json;

// Records the operations it is asked to carry out.
class FakeWindow final : public Window {
 public:
  std::vector<std::string> calls;
  Size size{1440, 900};
  bool fullscreen = false;

  std::string title() const override { return "Nestglow"; }
  Size inner_size() const override { return {size.width * 2, size.height * 2}; }
  Size outer_size() const override { return {size.width * 2, size.height * 2 + 60}; }
  Position inner_position() const override { return {20, 50}; }
  Position outer_position() const override { return {20, 20}; }
  bool is_maximized() const override { return false; }
  bool is_fullscreen() const override { return fullscreen; }
  bool is_minimized() const override { return false; }
  bool is_visible() const override { return true; }
  bool is_decorated() const override { return true; }
  bool is_resizable() const override { return true; }
  double scale_factor() const override { return 2; }
  Theme theme() const override { return Theme::Dark; }

  void center() override { calls.push_back("center"); }
  void maximize() override { calls.push_back("maximize"); }
  void unmaximize() override { calls.push_back("unmaximize"); }
  void set_fullscreen(bool on) override {
    fullscreen = on;
    calls.push_back("fullscreen");
  }
  void set_size(Size logical) override {
    size = logical;
    calls.push_back("set_size");
  }
  void set_title(std::string_view) override { calls.push_back("set_title"); }
  void set_position(Position) override { calls.push_back("set_position"); }
  void minimize() override { calls.push_back("minimize"); }
  void close() override { calls.push_back("close"); }
  void when_settled(std::function<void()> done) override { settling.push_back(std::move(done)); }

  // Carries out the changes asked so far: the answers waiting for them go out.
  void settle() {
    auto done = std::move(settling);
    settling.clear();
    for (auto& callback : done) callback();
  }

  std::vector<std::function<void()>> settling;
};

class Requests : public ::testing::Test {
 protected:
  void SetUp() override {
    const WindowLookup windows = [this](std::string_view label) -> Window* {
      return label == "main" ? &window : nullptr;
    };
    add_window_requests(registry, windows);
    add_window_queries(registry, windows);
    add_process_requests(
        registry, {.exit = [this](int status) { exit_status = status; }, .restart = [this] { restarted = true; }});
    add_open_external_request(registry, [this](const std::string& uri) {
      handed.push_back(uri);
      return uri != "mailto:nobody-handles-this";
    });
  }

  Reply send(std::string_view name, const json& args, std::string_view label = "main") {
    std::optional<Reply> answer;
    int answers = 0;
    registry.dispatch(label, name, args, [&](Reply reply) {
      answer = std::move(reply);
      ++answers;
    });
    EXPECT_EQ(answers, 1) << name;
    return answer.value_or(Reply::failure("No Answer."));
  }

  // Sends a request that answers once the window has carried it out: no answer
  // before the window settles, exactly one after.
  Reply send_settled(std::string_view name, const json& args) {
    std::optional<Reply> answer;
    int answers = 0;
    registry.dispatch("main", name, args, [&](Reply reply) {
      answer = std::move(reply);
      ++answers;
    });
    EXPECT_EQ(answers, 0) << name << " answered before the window carried it out";
    window.settle();
    EXPECT_EQ(answers, 1) << name;
    return answer.value_or(Reply::failure("No Answer."));
  }

  FakeWindow window;
  RequestRegistry registry;
  std::optional<int> exit_status;
  bool restarted = false;
  std::vector<std::string> handed;
};

TEST_F(Requests, RefusedAndUnknownNamesNeverReachTheWindow) {
  const struct {
    const char* name;
    json args;
    const char* error;
  } cases[] = {
      {"window_set_title", {{"label", "main"}, {"title", "x"}}, "Request Not Allowed: window_set_title."},
      {"window_set_position", {{"label", "main"}, {"x", 1}, {"y", 2}}, "Request Not Allowed: window_set_position."},
      {"window_minimize", {{"label", "main"}}, "Request Not Allowed: window_minimize."},
      {"window_close", {{"label", "main"}}, "Request Not Allowed: window_close."},
      {"window_destroy", {{"label", "main"}}, "Unknown Request: window_destroy."},
      {"discover_obsidian_vaults", json::object(), "Unknown Request: discover_obsidian_vaults."},
  };
  for (const auto& c : cases) {
    const Reply reply = send(c.name, c.args);
    EXPECT_FALSE(reply.ok) << c.name;
    EXPECT_EQ(reply.error, c.error);
  }
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(Requests, ArgumentValidation) {
  const struct {
    const char* name;
    json args;
    const char* error;
  } cases[] = {
      {"window_set_size", {{"label", "main"}, {"width", "1280"}, {"height", 720}}, "Argument Must Be A Number: width."},
      {"window_set_size", {{"label", "main"}, {"width", 1280}}, "Argument Must Be A Number: height."},
      {"window_set_size", {{"label", "main"}, {"width", 0}, {"height", 720}}, "Window Size Out Of Range: width."},
      {"window_set_size", {{"label", "main"}, {"width", 1280}, {"height", -5}}, "Window Size Out Of Range: height."},
      {"window_set_size", {{"label", "main"}, {"width", 1e9}, {"height", 720}}, "Window Size Out Of Range: width."},
      {"window_set_size", {{"width", 1280}, {"height", 720}}, "Missing Window Label."},
      {"window_set_size", {{"label", "other"}, {"width", 1280}, {"height", 720}}, "Unknown Window: other."},
      {"window_maximize", {{"label", 7}}, "Missing Window Label."},
      {"window_set_fullscreen", {{"label", "main"}}, "Argument Must Be True Or False: fullscreen."},
      {"window_set_fullscreen", {{"label", "main"}, {"fullscreen", 1}}, "Argument Must Be True Or False: fullscreen."},
      {"window_center", json::array(), "Request Arguments Must Be An Object."},
      {"process_exit", {{"code", 1.5}}, "Argument Must Be A Whole Number: code."},
      {"process_exit", {{"code", "0"}}, "Argument Must Be A Whole Number: code."},
      {"process_exit", {{"code", nullptr}}, "Argument Must Be A Whole Number: code."},
      {"process_exit", {{"code", 4294967296LL}}, "Argument Must Be A Whole Number: code."},
  };
  for (const auto& c : cases) {
    const Reply reply = send(c.name, c.args);
    EXPECT_FALSE(reply.ok) << c.name << ' ' << c.args.dump();
    EXPECT_EQ(reply.error, c.error) << c.args.dump();
  }
  EXPECT_TRUE(window.calls.empty());
  EXPECT_FALSE(exit_status.has_value());
}

TEST_F(Requests, AllowedOperationsAreCarriedOut) {
  EXPECT_TRUE(send_settled("window_set_size", {{"label", "main"}, {"width", 1280.4}, {"height", 720}}).ok);
  EXPECT_EQ(window.size.width, 1280);
  EXPECT_EQ(window.size.height, 720);
  EXPECT_TRUE(send_settled("window_set_fullscreen", {{"label", "main"}, {"fullscreen", true}}).ok);
  EXPECT_TRUE(window.fullscreen);
  EXPECT_TRUE(send_settled("window_maximize", {{"label", "main"}}).ok);
  EXPECT_TRUE(send_settled("window_unmaximize", {{"label", "main"}}).ok);
  EXPECT_TRUE(send("window_center", {{"label", "main"}}).ok);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"set_size", "fullscreen", "maximize", "unmaximize", "center"}));
}

TEST_F(Requests, QueriesAnswerFromTheWindow) {
  EXPECT_EQ(send("window_title", {{"label", "main"}}).value, "Nestglow");
  EXPECT_EQ(send("window_inner_size", {{"label", "main"}}).value, (json{{"width", 2880}, {"height", 1800}}));
  EXPECT_EQ(send("window_outer_position", {{"label", "main"}}).value, (json{{"x", 20}, {"y", 20}}));
  EXPECT_EQ(send("window_scale_factor", {{"label", "main"}}).value, 2.0);
  EXPECT_EQ(send("window_theme", {{"label", "main"}}).value, "dark");
  EXPECT_EQ(send("window_is_fullscreen", {{"label", "main"}}).value, false);
}

TEST_F(Requests, ProcessExitAndRestart) {
  registry.dispatch("main", "process_exit", {{"code", 3}}, [](Reply) { FAIL() << "exit answered"; });
  EXPECT_EQ(exit_status, 3);
  registry.dispatch("main", "process_exit", json::object(), [](Reply) { FAIL() << "exit answered"; });
  EXPECT_EQ(exit_status, 0);
  registry.dispatch("main", "process_restart", json::object(), [](Reply) { FAIL() << "restart answered"; });
  EXPECT_TRUE(restarted);
}

TEST_F(Requests, OpenExternalHandsOnlySystemAddressesToTheSystem) {
  const struct {
    json args;
    const char* error;  // nullptr: handed over
  } cases[] = {
      {{{"uri", "obsidian://open"}}, nullptr},
      {{{"uri", "https://ollama.com/download"}}, nullptr},
      {{{"uri", "HTTP://127.0.0.1:11434/"}}, nullptr},
      {{{"uri", "mailto:someone@example.org"}}, nullptr},
      {{{"uri", "mailto:nobody-handles-this"}}, "No Program Opens This Address."},
      {{{"uri", "file:///etc/passwd"}}, "Address Not Allowed Outside The App."},
      {{{"uri", "javascript:alert(1)"}}, "Address Not Allowed Outside The App."},
      {{{"uri", "nestglow://app/index.html"}}, "Address Not Allowed Outside The App."},
      {{{"uri", "about:srcdoc"}}, "Address Not Allowed Outside The App."},
      {{{"uri", ""}}, "Address Not Allowed Outside The App."},
      {{{"uri", 7}}, "Argument Must Be Text: uri."},
      {json::object(), "Argument Must Be Text: uri."},
  };
  for (const auto& c : cases) {
    const Reply reply = send("open_external", c.args);
    if (c.error == nullptr) {
      EXPECT_TRUE(reply.ok) << c.args.dump() << ' ' << reply.error;
    } else {
      EXPECT_FALSE(reply.ok) << c.args.dump();
      EXPECT_EQ(reply.error, c.error) << c.args.dump();
    }
  }
  EXPECT_EQ(handed,
            (std::vector<std::string>{"obsidian://open", "https://ollama.com/download", "HTTP://127.0.0.1:11434/",
                                      "mailto:someone@example.org", "mailto:nobody-handles-this"}));
  EXPECT_EQ(send("open_external", {{"uri", "obsidian://open"}}, "other").error, "Request Not Allowed: open_external.");
  EXPECT_EQ(handed.size(), 5u);
}

TEST(AutomationRequests, EmitEventSendsFromAnotherThread) {
  RequestRegistry registry;
  std::vector<std::pair<std::string, json>> emitted;
  std::thread::id emitter;
  add_automation_requests(registry, [&](const std::string& channel, const json& payload) {
    emitted.emplace_back(channel, payload);
    emitter = std::this_thread::get_id();
  });
  std::vector<Reply> replies;
  const auto record = [&](Reply reply) { replies.push_back(std::move(reply)); };
  registry.dispatch("main", "automation_emit_event", {{"channel", "progress"}, {"payload", {{"done", 3}}}}, record);
  registry.dispatch("main", "automation_emit_event", {{"channel", "bare"}}, record);
  registry.dispatch("main", "automation_emit_event", {{"payload", 1}}, record);
  registry.dispatch("other", "automation_emit_event", {{"channel", "progress"}}, record);

  ASSERT_EQ(replies.size(), 4u);
  EXPECT_TRUE(replies[0].ok);
  EXPECT_TRUE(replies[1].ok);
  EXPECT_EQ(replies[2].error, "Argument Must Be Text: channel.");
  EXPECT_EQ(replies[3].error, "Request Not Allowed: automation_emit_event.");
  EXPECT_EQ(emitted, (std::vector<std::pair<std::string, json>>{{"progress", {{"done", 3}}}, {"bare", nullptr}}));
  EXPECT_NE(emitter, std::this_thread::get_id());
}

TEST(BridgeMessage, OnlyTheRunsTokenIsAccepted) {
  const std::string token = new_bridge_token();
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(token, new_bridge_token());

  const auto good = parse_bridge_message(
      json{{"token", token}, {"name", "window_title"}, {"args", {{"label", "main"}}}}.dump(), token);
  ASSERT_TRUE(std::holds_alternative<BridgeRequest>(good));
  EXPECT_EQ(std::get<BridgeRequest>(good).name, "window_title");
  EXPECT_EQ(std::get<BridgeRequest>(good).args, (json{{"label", "main"}}));

  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {json{{"name", "window_title"}, {"args", json::object()}}.dump(), "Request Not Allowed From This Page."},
      {json{{"token", token + "0"}, {"name", "window_title"}}.dump(), "Request Not Allowed From This Page."},
      {json{{"token", 12}, {"name", "window_title"}}.dump(), "Request Not Allowed From This Page."},
      {json{{"token", token}}.dump(), "Malformed Request."},
      {"{not json", "Malformed Request."},
      {"[1,2]", "Malformed Request."},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_bridge_message(c.text, token);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

std::string nested(int depth, std::string_view inner = "1") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(BridgeMessage, LengthAndNestingAreCheckedBeforeParsing) {
  const std::string token = new_bridge_token();
  const auto message = [&](const std::string& args) {
    return R"({"token":")" + token + R"(","name":"window_title","args":)" + args + "}";
  };
  const auto error_of = [&](const std::string& text) -> std::string {
    const auto parsed = parse_bridge_message(text, token);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
  };

  // The message object itself is the first level.
  EXPECT_EQ(error_of(message(nested(kMaxMessageDepth - 1))), "");
  EXPECT_EQ(error_of(message(nested(kMaxMessageDepth))), "Request Nested Too Deeply.");
  EXPECT_EQ(error_of(nested(150000)), "Request Nested Too Deeply.");
  EXPECT_EQ(error_of(std::string(150000, '{')), "Request Nested Too Deeply.");
  EXPECT_EQ(error_of(std::string(150000, '[') + "{not json"), "Request Nested Too Deeply.");
  // Brackets inside strings, escaped quotes among them, do not count.
  EXPECT_EQ(error_of(message(R"({"text":")" + std::string(200, '[') + R"(\"[[[[\\"})")), "");
  EXPECT_EQ(error_of(message(R"(["\\",)" + nested(kMaxMessageDepth) + "]")), "Request Nested Too Deeply.");

  const std::string filler(kMaxMessageBytes, 'x');
  const std::string at_limit =
      message(R"({"text":")" + filler.substr(0, kMaxMessageBytes - message(R"({"text":""})").size()) + R"("})");
  EXPECT_EQ(at_limit.size(), kMaxMessageBytes);
  EXPECT_EQ(error_of(at_limit), "");
  EXPECT_EQ(error_of(at_limit + " "), "Request Too Large.");
}

TEST(BridgeMessage, ReplyText) {
  EXPECT_EQ(json::parse(reply_text(Reply::success({{"a", 1}}))), (json{{"ok", true}, {"value", {{"a", 1}}}}));
  EXPECT_EQ(json::parse(reply_text(Reply::failure("Nope."))), (json{{"ok", false}, {"error", "Nope."}}));
}

TEST(BridgeMessage, ReplyTextIsCompactAndMendsBrokenText) {
  const struct {
    Reply reply;
    std::string text;
  } cases[] = {
      {Reply::success(), R"({"ok":true,"value":null})"},
      {Reply::success(json::array({{{"id", "a1"}, {"name", "Notes ✓"}}})),
       R"({"ok":true,"value":[{"id":"a1","name":"Notes ✓"}]})"},
      {Reply::success(std::string("bad \xff byte")), "{\"ok\":true,\"value\":\"bad \xef\xbf\xbd byte\"}"},
      {Reply::failure("Nope."), R"({"error":"Nope.","ok":false})"},
      {Reply::success_text(R"([{"id":"a1","name":"Notes ✓"}])"),
       R"({"ok":true,"value":[{"id":"a1","name":"Notes ✓"}]})"},
      {Reply::success_text("[]"), R"({"ok":true,"value":[]})"},
  };
  for (const auto& [reply, text] : cases) EXPECT_EQ(reply_text(reply), text);
}

TEST(BridgeScript, CarriesTheTokenAndDefinesTheBridge) {
  const std::string script = bridge_script("abc123");
  EXPECT_NE(script.find("\"abc123\""), std::string::npos);
  EXPECT_EQ(script.find("abc123"), script.rfind("abc123")) << "the token is written into the script once";
  EXPECT_NE(script.find("__NESTGLOW__"), std::string::npos);
  EXPECT_NE(script.find("messageHandlers.nestglow"), std::string::npos);
}

TEST(EventScript, ChannelAndPayloadAreEscapedLiterals) {
  const std::string script =
      event_script("pro\"gress", {{"text", "ends \"here\"); alert(1); (\"\u2028\u2029</script>\xff"}});
  EXPECT_TRUE(script.starts_with("window.__NESTGLOW__ && window.__NESTGLOW__.deliver(")) << script;
  EXPECT_TRUE(script.ends_with(");")) << script;
  EXPECT_NE(script.find(R"("pro\"gress")"), std::string::npos) << script;
  EXPECT_NE(script.find(R"(ends \"here\"); alert(1); (\"\u2028\u2029</script>\ufffd)"), std::string::npos) << script;
  for (const unsigned char c : script) EXPECT_LT(c, 0x80) << script;
}

}  // namespace
}  // namespace nestglow::shell
