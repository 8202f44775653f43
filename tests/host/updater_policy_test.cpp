/*
 * Checks, for both installer kinds, what the updater's policy request reports and that install
 * requests are refused at once. The fixture builds the handlers with callbacks that only count
 * posts, emitted events and restarts, so a test can prove that no work was queued. Requests go
 * through send, which expects the handler to answer before it returns.
 */
#include "updater/updater_requests.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "updater/feed.h"

namespace nestglow::updater {
namespace {

using nlohmann::json;

// The updater's requests of a program whose updates are put in place by `installer`. Nothing may be
// posted to the loop, downloaded or restarted by the requests sent here: each answers at once.
class UpdaterPolicy : public ::testing::TestWithParam<Installer> {
 protected:
  UpdaterPolicy()
      : handlers_(updater_handlers(
            {.settings = UpdaterSettings{"https://127.0.0.1:9/latest-v2.json", "", std::nullopt, "0.1.5", GetParam()},
             .platform_keys = linux_platform_keys(),
             .program = "/usr/bin/nestglow",
             .post = [this](std::function<void()>) { posted_ += 1; },
             .emit = [this](const std::string&, const json&) { posted_ += 1; },
             .restart = [this] { restarts_ += 1; }})) {}

  shell::Reply send(const shell::RequestHandler& handler, const json& args) {
    std::optional<shell::Reply> answer;
    // The reply callback only stores the answer. If the handler deferred its reply, answer stays
    // empty, the test is marked failed, and a failure reply is returned instead.
    handler(args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    EXPECT_TRUE(answer.has_value()) << "no answer at once";
    return answer.value_or(shell::Reply::failure("no answer"));
  }

  UpdaterHandlers handlers_;
  int posted_ = 0;
  int restarts_ = 0;
};

TEST_P(UpdaterPolicy, PolicyNamesWhoInstallsUpdates) {
  const shell::Reply answer = send(handlers_.policy, json::object());
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.value,
            (json{{"updatedBy", GetParam() == Installer::PackageManager ? "package-manager" : "program"}}));
}

TEST_P(UpdaterPolicy, InstallRequestsAreRefusedBeforeAnyWorkStarts) {
  // A program that updates itself still refuses, because no update has been found in this fixture.
  // Under a package manager, the refusal says so instead.
  const std::string expected(GetParam() == Installer::PackageManager ? kUpdatedByPackageManager : kNoPendingUpdate);
  // The same refusal must come back with a rid, with a rid and a progress channel, and with no
  // arguments at all.
  for (const json& args : {json{{"rid", 1}}, json{{"rid", 1}, {"channel", "update-progress-1"}}, json::object()}) {
    const shell::Reply install = send(handlers_.download_and_install, args);
    EXPECT_FALSE(install.ok) << args;
    EXPECT_EQ(install.error, expected) << args;
  }
  EXPECT_EQ(posted_, 0);
  EXPECT_EQ(restarts_, 0);
}

INSTANTIATE_TEST_SUITE_P(Installers, UpdaterPolicy, ::testing::Values(Installer::Program, Installer::PackageManager),
                         [](const auto& info) {
                           return info.param == Installer::PackageManager ? "PackageManager" : "Program";
                         });

}  // namespace
}  // namespace nestglow::updater
