/*
 * Tests how runtime requests are built from JSON arguments, how transport results become shell
 * replies, and how add_runtime_requests wires both into a request registry. chat_request and
 * model_list_request return either a RuntimeRequest or an error text, and reply_for turns a
 * RuntimeResponse or a transport error string into a reply. The fixture gives the registry a fake
 * sender that records each request and the thread it ran on. It also gives a poster that queues
 * work on a PostedWork loop. Together these let tests prove that sending happens off the calling
 * thread and that the answer arrives only once the loop runs.
 */
#include "net/runtime_requests.h"
#include "support/posted_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace nestglow::net {
namespace {

using nlohmann::json;

// Reduces a build result to its error text, or "(accepted)" when a request came back, so each
// expectation compares one string whatever the outcome.
std::string error_of(const std::variant<RuntimeRequest, std::string>& built) {
  return std::holds_alternative<std::string>(built) ? std::get<std::string>(built) : "(accepted)";
}

const json kOneMessage = json::array({{{"role", "user"}, {"content", "hi"}}});

TEST(RuntimeChatRequest, RefusesEverythingButAModelANonStreamingFlagAndMessages) {
  const std::string needs_model = "Chat Request Needs A Model Name.";
  const std::string unknown = "Chat Request Has An Unknown Field.";
  const std::string stream = "Chat Request Must Set Stream To False.";
  const std::string messages = "Chat Request Needs A List Of Messages.";
  const std::string bad_message = "Chat Messages Need A Role Of System, User Or Assistant And Text Content.";
  const json good = {{"model", "llama3.2"}, {"stream", false}, {"messages", kOneMessage}};
  // with replaces or adds one key in a copy of the valid arguments, and without drops one, so each
  // case differs from good by a single change.
  const auto with = [&good](const std::string& key, json value) {
    json changed = good;
    changed[key] = std::move(value);
    return changed;
  };
  const auto without = [&good](const std::string& key) {
    json changed = good;
    changed.erase(key);
    return changed;
  };
  // The rules these cases pin down: anything but an object fails as a missing model, and any key
  // beyond model, stream and messages is unknown. Stream must be the boolean false, not "false" or
  // 0. Messages must be a non-empty array, and each message needs a lower-case role of system,
  // user or assistant plus string content. An extra key such as images, or a null content in a
  // later message, fails the whole list.
  const std::vector<std::pair<json, std::string>> cases = {
      {json(nullptr), needs_model},
      {json::array(), needs_model},
      {json("POST /api/chat"), needs_model},
      {with("path", "/api/pull"), unknown},
      {with("url", "http://example.com/api/chat"), unknown},
      {with("port", 80), unknown},
      {with("options", json::object()), unknown},
      {without("model"), needs_model},
      {with("model", ""), needs_model},
      {with("model", 7), needs_model},
      {without("stream"), stream},
      {with("stream", true), stream},
      {with("stream", "false"), stream},
      {with("stream", 0), stream},
      {without("messages"), messages},
      {with("messages", json::array()), messages},
      {with("messages", json::object()), messages},
      {with("messages", "hi"), messages},
      {with("messages", json::array({"hi"})), bad_message},
      {with("messages", json::array({{{"role", "tool"}, {"content", "x"}}})), bad_message},
      {with("messages", json::array({{{"role", "User"}, {"content", "x"}}})), bad_message},
      {with("messages", json::array({{{"role", "user"}}})), bad_message},
      {with("messages", json::array({{{"content", "x"}}})), bad_message},
      {with("messages", json::array({{{"role", "user"}, {"content", 3}}})), bad_message},
      {with("messages", json::array({{{"role", "user"}, {"content", "x"}, {"images", json::array()}}})), bad_message},
      {with("messages", json::array({{{"role", "user"}, {"content", "ok"}}, {{"role", "user"}, {"content", nullptr}}})),
       bad_message},
  };
  // The arguments are dumped on failure so the offending case can be seen.
  for (const auto& [args, expected] : cases) EXPECT_EQ(error_of(chat_request(args)), expected) << args.dump();
}

// The expected body shows that keys are written as model, stream, messages, and each message as
// role then content, whatever order the input used. Quotes and control characters stay escaped
// while non-ASCII text passes through unescaped.
TEST(RuntimeChatRequest, WritesTheBodyInItsOwnOrderWhateverTheArgumentsOrder) {
  const json args = json::parse(R"({
    "messages": [
      {"content": "You are Moxi, a warm desktop companion.", "role": "system"},
      {"role": "user", "content": "Say \"hi\" — ünïcødé\n\tplease"},
      {"content": "", "role": "assistant"}
    ],
    "stream": false,
    "model": "qwen2.5:0.5b"
  })");
  const auto built = chat_request(args);
  ASSERT_TRUE(std::holds_alternative<RuntimeRequest>(built)) << error_of(built);
  const auto& request = std::get<RuntimeRequest>(built);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/chat");
  EXPECT_EQ(request.time_limit, kChatTimeLimit);
  EXPECT_EQ(request.body, R"({"model":"qwen2.5:0.5b","stream":false,"messages":[)"
                          R"({"role":"system","content":"You are Moxi, a warm desktop companion."},)"
                          R"({"role":"user","content":"Say \"hi\" — ünïcødé\n\tplease"},)"
                          R"({"role":"assistant","content":""}]})");
}

TEST(RuntimeModelListRequest, IsAPlainGetOfTheTagsAndTakesNoArguments) {
  // Both null and an empty object count as no arguments.
  for (const json& args : {json(nullptr), json::object()}) {
    const auto built = model_list_request(args);
    ASSERT_TRUE(std::holds_alternative<RuntimeRequest>(built)) << args.dump();
    const auto& request = std::get<RuntimeRequest>(built);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/tags");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.time_limit, kModelListTimeLimit);
  }
  // Any key, or any value that is not an object or null, is refused with the same text.
  for (const json& args : {json{{"path", "/api/pull"}}, json{{"url", "http://192.0.2.1:11434/api/tags"}},
                           json{{"port", 8080}}, json::array(), json("/api/tags")}) {
    EXPECT_EQ(error_of(model_list_request(args)), "Model List Request Takes No Arguments.") << args.dump();
  }
}

TEST(RuntimeReply, HandsTheStatusAndBodyTextOnOrFailsWithTheTransportsText) {
  // A 404 is still an ok reply: the runtime's status and body text are handed on as the value, so
  // HTTP errors are left for the caller to read.
  const auto answered = reply_for(RuntimeResponse{.status = 404, .body = R"({"error":"model not found"})"});
  ASSERT_TRUE(answered.ok);
  EXPECT_EQ(answered.value, (json{{"status", 404}, {"body", R"({"error":"model not found"})"}}));

  // Only a transport failure makes the reply fail, and its error text is the one shown here.
  const auto missing = reply_for(std::string(kRuntimeNotFound));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Local Runtime Not Found.");
}

// Shared between the sender, which runs on a background thread, and the test thread. The mutex
// guards both vectors, and each entry in threads belongs to the request at the same index.
struct Sent {
  std::mutex mutex;
  std::vector<RuntimeRequest> requests;
  std::vector<std::thread::id> threads;
};

class RuntimeRequestsRegistry : public testing::Test {
 protected:
  void SetUp() override {
    // The fake sender answers the model list path as an absent runtime and echoes every other body
    // back. The poster only queues work, so nothing answers until a test calls run_one.
    add_runtime_requests(
        registry_,
        [this](const RuntimeRequest& request) -> std::variant<RuntimeResponse, std::string> {
          std::lock_guard lock(sent_.mutex);
          sent_.requests.push_back(request);
          sent_.threads.push_back(std::this_thread::get_id());
          if (request.path == "/api/tags") return std::string(kRuntimeNotFound);
          return RuntimeResponse{.status = 200, .body = "reply to " + request.body};
        },
        [this](std::function<void()> work) { loop_.post(std::move(work)); });
  }

  // Captures only a reply given while dispatch is still running. That suits refused arguments,
  // whose answer comes back before dispatch returns.
  std::optional<shell::Reply> dispatch(std::string_view name, const json& args) {
    std::optional<shell::Reply> answer;
    registry_.dispatch("main", name, args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    return answer;
  }

  shell::RequestRegistry registry_;
  test_support::PostedWork loop_;
  Sent sent_;
};

// Permission is decided by window name: only "main" is allowed.
TEST_F(RuntimeRequestsRegistry, OnlyTheMainWindowMaySendThem) {
  for (const char* name : {"runtime_list_models", "runtime_chat"}) {
    EXPECT_EQ(registry_.permission_for("main", name), shell::Permission::Allowed) << name;
    EXPECT_EQ(registry_.permission_for("outside", name), shell::Permission::Refused) << name;
  }
}

TEST_F(RuntimeRequestsRegistry, SendsAwayFromTheCallingThreadAndAnswersThroughTheLoop) {
  const json args = {{"model", "m"}, {"stream", false}, {"messages", kOneMessage}};
  std::optional<shell::Reply> answer;
  registry_.dispatch("main", "runtime_chat", args, [&answer](shell::Reply reply) { answer = std::move(reply); });
  // An empty answer right after dispatch shows the reply was not given on the calling thread.
  EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";
  // run_one waits up to ten seconds for the posted answer and runs it on this thread.
  ASSERT_TRUE(loop_.run_one());
  ASSERT_TRUE(answer.has_value());
  ASSERT_TRUE(answer->ok) << answer->error;
  const std::string body = R"({"model":"m","stream":false,"messages":[{"role":"user","content":"hi"}]})";
  EXPECT_EQ(answer->value, (json{{"status", 200}, {"body", "reply to " + body}}));

  std::lock_guard lock(sent_.mutex);
  ASSERT_EQ(sent_.requests.size(), 1u);
  // The sender ran on a different thread from the one that dispatched.
  EXPECT_NE(sent_.threads[0], std::this_thread::get_id());
  EXPECT_EQ(sent_.requests[0].body, body);
}

// The transport's not-found text travels through the loop and becomes a failed reply.
TEST_F(RuntimeRequestsRegistry, AnAbsentRuntimeRejectsTheModelList) {
  std::optional<shell::Reply> answer;
  registry_.dispatch("main", "runtime_list_models", json::object(),
                     [&answer](shell::Reply reply) { answer = std::move(reply); });
  ASSERT_TRUE(loop_.run_one());
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "Local Runtime Not Found.");
}

// Refusals are answered during dispatch itself, and the sender is never called, so no request is
// recorded.
TEST_F(RuntimeRequestsRegistry, RefusedArgumentsAreAnsweredAtOnceAndNeverSent) {
  const auto chat = dispatch("runtime_chat", {{"model", "m"}, {"stream", true}, {"messages", kOneMessage}});
  ASSERT_TRUE(chat.has_value());
  EXPECT_EQ(chat->error, "Chat Request Must Set Stream To False.");
  const auto list = dispatch("runtime_list_models", {{"path", "/api/delete"}});
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->error, "Model List Request Takes No Arguments.");
  std::lock_guard lock(sent_.mutex);
  EXPECT_TRUE(sent_.requests.empty());
}

}  // namespace
}  // namespace nestglow::net
