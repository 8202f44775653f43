/*
 * Checks the typed argument readers against one fixed JSON object, then shows how a handler's
 * failed read becomes the request's error reply through the registry. Each reader returns a value
 * of its kind. find_argument gives a pointer into the object, or null. Every failed read throws an
 * ArgumentError whose text names the expected kind and the key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "shell/arguments.h"
#include "shell/requests.h"

namespace nestglow::shell {
namespace {

using nlohmann::json;

// Holds one value of each kind the readers tell apart: "huge" is 2^32 and is refused as a whole
// number below, and "nothing" is a key that exists with a JSON null.
const json kArgs = {{"text", "Moxi"}, {"flag", true},         {"number", 1.5},
                    {"whole", -7},    {"huge", 4294967296LL}, {"nothing", nullptr}};

TEST(Arguments, ReadersAnswerTheValueOfTheirKind) {
  EXPECT_EQ(text_argument(kArgs, "text"), "Moxi");
  EXPECT_TRUE(flag_argument(kArgs, "flag"));
  EXPECT_EQ(number_argument(kArgs, "number"), 1.5);
  EXPECT_EQ(number_argument(kArgs, "whole"), -7);
  EXPECT_EQ(whole_number_argument(kArgs, "whole"), -7);
  // A key present with null yields a pointer to the stored element itself, not null, so a caller
  // can tell "given as null" from "not given".
  EXPECT_EQ(find_argument(kArgs, "nothing"), &kArgs["nothing"]);
  EXPECT_EQ(find_argument(kArgs, "missing"), nullptr);
  // An array has no keys, so lookup on it yields null instead of throwing.
  EXPECT_EQ(find_argument(json::array({"text"}), "text"), nullptr);
}

// Each case must throw ArgumentError; a read that returns is reported as a failure, and any other
// exception type escapes the catch and fails the test.
TEST(Arguments, ReadersNameWhatAMissingOrWrongArgumentMustBe) {
  const struct {
    std::function<void()> read;
    const char* error;
  } cases[] = {
      {[] { text_argument(kArgs, "flag"); }, "Argument Must Be Text: flag."},
      {[] { text_argument(kArgs, "missing"); }, "Argument Must Be Text: missing."},
      {[] { text_argument(kArgs, "nothing"); }, "Argument Must Be Text: nothing."},
      {[] { text_argument(json::array(), "text"); }, "Argument Must Be Text: text."},
      {[] { flag_argument(kArgs, "text"); }, "Argument Must Be True Or False: text."},
      {[] { number_argument(kArgs, "flag"); }, "Argument Must Be A Number: flag."},
      {[] { whole_number_argument(kArgs, "number"); }, "Argument Must Be A Whole Number: number."},
      {[] { whole_number_argument(kArgs, "huge"); }, "Argument Must Be A Whole Number: huge."},
      {[] { whole_number_argument(kArgs, "missing"); }, "Argument Must Be A Whole Number: missing."},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << "read without complaint: " << c.error;
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(Arguments, TheRegistryAnswersAnArgumentThatCannotBeReadWithItsText) {
  RequestRegistry registry;
  int carried_out = 0;
  // The handler reads its argument before counting, so a throwing read leaves carried_out at 0 and
  // respond is never called; the registry itself turns the thrown error into a failure reply.
  registry.add("open_thing", Access::EveryWindow, [&](const json& args, const Respond& respond) {
    text_argument(args, "uri");
    ++carried_out;
    respond(Reply::success());
  });
  std::optional<Reply> answer;
  // The answer is set before dispatch returns, which is why it can be checked right after the
  // call.
  registry.dispatch("main", "open_thing", {{"uri", 7}}, [&](Reply reply) { answer = std::move(reply); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "Argument Must Be Text: uri.");
  EXPECT_EQ(carried_out, 0);
  // The same registry keeps working after a refused request.
  registry.dispatch("main", "open_thing", {{"uri", "obsidian://open"}},
                    [&](Reply reply) { answer = std::move(reply); });
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(carried_out, 1);
}

}  // namespace
}  // namespace nestglow::shell
