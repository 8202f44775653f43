#include "content/outside_image.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/posted_work.h"

namespace nestglow::content {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR-and-the-rest";
const std::string kIco = std::string("\0\0\1\0\1\0", 6) + "icon-directory";

TEST(OutsideImage, MediaTypeByFirstBytes) {
  const struct {
    std::string bytes;
    std::optional<std::string_view> type;
  } cases[] = {
      {kPng, "image/png"},
      {kIco, "image/vnd.microsoft.icon"},
      {"GIF89a....", "image/gif"},
      {"GIF87a....", "image/gif"},
      {"\xff\xd8\xff\xe0....JFIF", "image/jpeg"},
      {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
      {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
      {"<!doctype html><title>Not Found</title>", std::nullopt},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>", std::nullopt},
      {std::string("\x89PNG\r\n\x1a\n", 8), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(image_media_type(c.bytes), c.type) << c.bytes;
}

class KeptImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nestglow-kept-image-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    file_ = folder_ / "cache" / "outside-images" / "obsidian";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // One run of the program: a kept image whose fetches are counted and answered with `body`.
  KeptImage run(std::optional<std::string> body) {
    return KeptImage(
        "https://obsidian.example/favicon.ico", file_,
        [this](std::function<void()> work) { loop_.post(std::move(work)); },
        [this, body](const std::string& url) {
          fetched_.push_back(url);
          return body;
        });
  }

  // Serves the image `times` times before the loop runs, then runs the loop until all are answered.
  std::vector<std::optional<Image>> serve(KeptImage& image, int times) {
    std::vector<std::optional<Image>> answers;
    for (int i = 0; i < times; ++i) {
      image.serve([&answers](std::optional<Image> answer) { answers.push_back(std::move(answer)); });
    }
    while (answers.size() < static_cast<std::size_t>(times) && loop_.run_one()) {
    }
    return answers;
  }

  fs::path folder_;
  fs::path file_;
  test_support::PostedWork loop_;
  std::vector<std::string> fetched_;
};

TEST_F(KeptImageTest, FetchedOnceAndKeptSoTheNextRunAsksNoServer) {
  {
    auto first = run(kPng);
    const auto answers = serve(first, 3);
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& answer : answers) {
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(answer->media_type, "image/png");
      EXPECT_EQ(answer->bytes, kPng);
    }
    const auto later = serve(first, 1);  // answered at once, from memory
    ASSERT_TRUE(later.at(0).has_value());
    EXPECT_EQ(fetched_, std::vector<std::string>{"https://obsidian.example/favicon.ico"});
    EXPECT_EQ(read_file(file_), kPng);
  }
  auto second = run(kIco);
  const auto answers = serve(second, 2);
  ASSERT_TRUE(answers.at(0).has_value());
  EXPECT_EQ(answers.at(0)->bytes, kPng);
  EXPECT_EQ(fetched_.size(), 1u);
}

TEST_F(KeptImageTest, NoImageIsServedOrKeptWhenTheFetchBringsNone) {
  for (const std::optional<std::string>& body :
       {std::optional<std::string>(), std::optional<std::string>("<!doctype html>Not Found")}) {
    fetched_.clear();
    auto image = run(body);
    for (const auto& answer : serve(image, 2)) EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(serve(image, 1).at(0).has_value());
    EXPECT_EQ(fetched_.size(), 1u) << "one fetch a run";
    EXPECT_FALSE(fs::exists(file_));
  }
}

TEST_F(KeptImageTest, AKeptFileThatIsNoImageIsFetchedAgain) {
  fs::create_directories(file_.parent_path());
  std::ofstream(file_) << "cut off";
  auto image = run(kIco);
  const auto answers = serve(image, 1);
  ASSERT_TRUE(answers.at(0).has_value());
  EXPECT_EQ(answers.at(0)->media_type, "image/vnd.microsoft.icon");
  EXPECT_EQ(read_file(file_), kIco);
  EXPECT_EQ(fetched_.size(), 1u);
}

}  // namespace
}  // namespace nestglow::content
