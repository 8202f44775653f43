#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/bridge.h"
#include "shell/process_requests.h"
#include "shell/requests.h"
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
  void set_fullscreen(bool on) override { fullscreen = on; calls.push_back("fullscreen"); }
  void set_size(Size logical) override { size = logical; calls.push_back("set_size"); }
  void set_title(std::string_view) override { calls.push_back("set_title"); }
  void set_position(Position) override { calls.push_back("set_position"); }
  void minimize() override { calls.push_back("minimize"); }
  void close() override { calls.push_back("close"); }
};

class Requests : public ::testing::Test {
 protected:
  void SetUp() override {
    add_window_requests(router, [this](std::string_view label) -> Window* { return label == "main" ? &window : nullptr; });
    add_process_requests(router, {.exit = [this](int status) { exit_status = status; },
                                  .restart = [this] { restarted = true; }});
  }

  Reply send(std::string_view name, const json& args, std::string_view label = "main") {
    std::optional<Reply> answer;
    int answers = 0;
    router.dispatch(label, name, args, [&](Reply reply) {
      answer = std::move(reply);
      ++answers;
    });
    EXPECT_EQ(answers, 1) << name;
    return answer.value_or(Reply::failure("No Answer."));
  }

  FakeWindow window;
  RequestRouter router;
  std::optional<int> exit_status;
  bool restarted = false;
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
  EXPECT_TRUE(send("window_set_size", {{"label", "main"}, {"width", 1280.4}, {"height", 720}}).ok);
  EXPECT_EQ(window.size.width, 1280);
  EXPECT_EQ(window.size.height, 720);
  EXPECT_TRUE(send("window_set_fullscreen", {{"label", "main"}, {"fullscreen", true}}).ok);
  EXPECT_TRUE(window.fullscreen);
  EXPECT_TRUE(send("window_maximize", {{"label", "main"}}).ok);
  EXPECT_TRUE(send("window_unmaximize", {{"label", "main"}}).ok);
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
  router.dispatch("main", "process_exit", {{"code", 3}}, [](Reply) { FAIL() << "exit answered"; });
  EXPECT_EQ(exit_status, 3);
  router.dispatch("main", "process_exit", json::object(), [](Reply) { FAIL() << "exit answered"; });
  EXPECT_EQ(exit_status, 0);
  router.dispatch("main", "process_restart", json::object(), [](Reply) { FAIL() << "restart answered"; });
  EXPECT_TRUE(restarted);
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

TEST(BridgeMessage, ReplyText) {
  EXPECT_EQ(json::parse(reply_text(Reply::success({{"a", 1}}))), (json{{"ok", true}, {"value", {{"a", 1}}}}));
  EXPECT_EQ(json::parse(reply_text(Reply::failure("Nope."))), (json{{"ok", false}, {"error", "Nope."}}));
}

TEST(BridgeScript, CarriesTheTokenAndDefinesTheBridge) {
  const std::string script = bridge_script("abc123");
  EXPECT_NE(script.find("\"abc123\""), std::string::npos);
  EXPECT_NE(script.find("__NESTGLOW__"), std::string::npos);
  EXPECT_NE(script.find("messageHandlers.nestglow"), std::string::npos);
}

}  // namespace
}  // namespace nestglow::shell
