/*
 * Tests the clipboard_write_text request through a RequestRegistry whose writer only records each
 * text it is given. Valid text must reach the writer unchanged, and every refused request must
 * leave the record empty, with the reply's error naming the reason.
 */
#include "shell/clipboard_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nestglow::shell {
namespace {

using nlohmann::json;

class ClipboardRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    add_clipboard_request(registry_, [this](const std::string& text) { written_.push_back(text); });
  }

  // The handler answers before dispatch returns, so answer is already filled; a missing answer is
  // flagged and replaced with a failure so callers still get a Reply.
  Reply send(const json& args, std::string_view window = "main") {
    std::optional<Reply> answer;
    registry_.dispatch(window, "clipboard_write_text", args, [&answer](Reply reply) { answer = std::move(reply); });
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(Reply::failure("No Answer."));
  }

  RequestRegistry registry_;
  std::vector<std::string> written_;
};

TEST_F(ClipboardRequest, WritesTextAsGiven) {
  const std::string packet = "Title: Night “Drive”\nInstrumental: No\n\nLyrics:\n[Verse 1]\r\nLine\t·";
  // Covers mixed text with CR LF, a tab and curly quotes, the empty string, and a text exactly
  // kClipboardTextLimit bytes long, the largest accepted.
  for (const std::string& text : {packet, std::string(), std::string(kClipboardTextLimit, 'x')}) {
    const Reply reply = send({{"text", text}});
    EXPECT_TRUE(reply.ok) << reply.error;
    ASSERT_FALSE(written_.empty());
    EXPECT_EQ(written_.back(), text);
  }
  EXPECT_EQ(written_.size(), 3u);
}

// Refused texts include one byte past the limit, an invalid UTF-8 byte and embedded NULs; those
// are built with explicit lengths, since a std::string from a bare literal would stop at the NUL.
TEST_F(ClipboardRequest, RefusesBadArguments) {
  const struct {
    json args;
    std::string error;
  } cases[] = {
      {json::object(), "Argument Must Be Text: text."},
      {{{"text", 42}}, "Argument Must Be Text: text."},
      {{{"text", nullptr}}, "Argument Must Be Text: text."},
      {{{"text", json::array({"a"})}}, "Argument Must Be Text: text."},
      {{{"uri", "hello"}}, "Argument Must Be Text: text."},
      {{{"text", std::string(kClipboardTextLimit + 1, 'x')}}, "Text Is Too Long To Copy."},
      {{{"text", std::string("bad \xff byte")}}, "Text Is Not Readable Text."},
      // The clipboard would hold only the text before the NUL: a cut copy is refused, not reported as copied.
      {{{"text", std::string("Title: A\0B\nLyrics:", 18)}}, "Text With A Null Character Cannot Be Copied."},
      {{{"text", std::string(1, '\0')}}, "Text With A Null Character Cannot Be Copied."},
  };
  for (const auto& c : cases) {
    const Reply reply = send(c.args);
    EXPECT_FALSE(reply.ok) << c.args.dump(-1, ' ', false, json::error_handler_t::replace);
    EXPECT_EQ(reply.error, c.error);
  }
  // No refused case may reach the writer.
  EXPECT_TRUE(written_.empty());
}

// Only the window label differs from an accepted call; the reply is not checked, only that nothing
// is written.
TEST_F(ClipboardRequest, OtherWindowsAreRefused) {
  send({{"text", "hello"}}, "other");
  EXPECT_TRUE(written_.empty());
}

}  // namespace
}  // namespace nestglow::shell
