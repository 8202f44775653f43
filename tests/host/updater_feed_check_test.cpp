/*
 * Runs check_feed and https_get against a real HTTPS release server: a node script serving a
 * temporary site folder with a certificate signed by a throwaway authority. The suite makes keys,
 * certificates and the feed once, then starts the server in a child process. It reads the server's
 * port from the first line the server prints. The server appends each request as a JSON line to
 * requests.log, so tests compare the log's length before and after to tell whether a request
 * reached it.
 */
#include "updater/https_fetch.h"
#include "updater/update_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace nestglow::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The script is located from this source file's path, not from the working directory.
const fs::path kReleaseServer = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "updates" / "release_server.mjs";
// The version checks compare against; it also appears in the recorded user agent.
const Version kCurrent = *parse_version("0.1.5");

void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// A throwaway certificate authority and a certificate for 127.0.0.1 made by openssl, and the
// release server started on them; everything is stopped and removed when the suite ends.
class UpdaterFeedCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp rewrites the XXXXXX part in place, so the pattern must be a writable buffer. The
        // result is a folder unique to this run.
        std::string pattern = (fs::temp_directory_path() / "nestglow-release-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        const std::string dir = "cd '" + folder_.string() + "' && ";
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // P-256 keys without a passphrase (-nodes), so the server can load them unattended;
        // certificates last two days.
        run(dir + "openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Nestglow Test CA'");
        run(dir + "openssl req " + ec + " -keyout server.key -out server.csr -subj /CN=127.0.0.1");
        std::ofstream(folder_ / "server.ext") << "subjectAltName=IP:127.0.0.1\n";
        run(dir + "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                  "-extfile server.ext -out server.pem");
        fs::create_directories(folder_ / "site");
        // Offers 0.2.0 for linux-x86_64, newer than the current 0.1.5, so a successful check
        // yields an Update.
        std::ofstream(folder_ / "site" / "latest-v2.json") << R"({"version": "0.2.0", "notes": "Calmer cards.",
            "platforms": {"linux-x86_64": {"url": "https://127.0.0.1/nestglow.tar.gz", "signature": "c2ln"}}})";
        start_server();
    }

    // The server is signalled only if one was started, and waitpid reaps it before the folder is
    // removed.
    static void TearDownTestSuite() {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
        fs::remove_all(folder_);
    }

    static void start_server() {
        // The pipe carries the child's standard output to the parent, which reads the port from
        // it.
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        server_ = ::fork();
        // In the child, stdout goes to the pipe and node replaces the process. _exit(127) runs
        // only if exec fails, so the child never carries on into the test code.
        if (server_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            const std::string site = (folder_ / "site").string();
            const std::string key = (folder_ / "server.key").string();
            const std::string cert = (folder_ / "server.pem").string();
            const std::string script = kReleaseServer.string();
            ::execlp("node", "node", script.c_str(), site.c_str(), key.c_str(), cert.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* output = ::fdopen(out[0], "r");
        // Reads at most one line of up to 31 characters. atoi gives 0 for no output or non-numeric
        // text, and either makes setup throw.
        char line[32] = {};
        const bool read = std::fgets(line, sizeof line, output) != nullptr;
        std::fclose(output);
        port_ = read ? std::atoi(line) : 0;
        if (port_ <= 0) throw std::runtime_error("the release server did not start");
    }

    static std::string address(const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Trusts the test authority's certificate file. The third field is a time limit, in the same
    // unit as the 300 used by the slow test.
    static FeedSource source(const std::string& path) {
        return FeedSource{address(path), (folder_ / "ca.pem").string(), 15000};
    }

    // The requests the server has recorded so far.
    static std::vector<json> requests() {
        // Re-reads the whole log on each call; a missing file yields an empty list.
        std::vector<json> list;
        std::ifstream log(folder_ / "site" / "requests.log");
        for (std::string line; std::getline(log, line);) list.push_back(json::parse(line));
        return list;
    }

    // Static and inline so every test in the suite shares one folder, server process and port.
    static inline fs::path folder_;
    static inline pid_t server_ = 0;
    static inline int port_ = 0;
};

// The recorded headers show the updater asks for JSON and names itself with the current version.
TEST_F(UpdaterFeedCheck, FindsTheUpdateAskingForJsonAsTheUpdater) {
    const std::size_t before = requests().size();
    const auto outcome = check_feed(source("/latest-v2.json"), kCurrent, linux_platform_keys());
    const auto* update = std::get_if<Update>(&outcome);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->version, "0.2.0");
    EXPECT_EQ(update->entry.url, "https://127.0.0.1/nestglow.tar.gz");

    const auto log = requests();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back()["method"], "GET");
    EXPECT_EQ(log.back()["path"], "/latest-v2.json");
    EXPECT_EQ(log.back()["headers"]["accept"], "application/json");
    EXPECT_EQ(log.back()["headers"]["user-agent"], "nestglow-updater/0.1.5");
}

// The redirect stays on the same server and is followed to the feed.
TEST_F(UpdaterFeedCheck, FollowsARedirectOnTheSameServer) {
    const auto outcome = check_feed(source("/moved"), kCurrent, linux_platform_keys());
    ASSERT_TRUE(std::holds_alternative<Update>(outcome));
}

// A no-content answer means no update rather than a failure.
TEST_F(UpdaterFeedCheck, NoContentIsNoUpdate) {
    const auto outcome = check_feed(source("/no-content"), kCurrent, linux_platform_keys());
    EXPECT_TRUE(std::holds_alternative<NoUpdate>(outcome));
}

TEST_F(UpdaterFeedCheck, AMissingFeedNames404) {
    const auto outcome = check_feed(source("/unpublished.json"), kCurrent, linux_platform_keys());
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
    EXPECT_EQ(std::get<CheckFailure>(outcome).message, "The Update Feed Answered With Status 404.");
}

TEST_F(UpdaterFeedCheck, APlainHttpAddressIsRefusedBeforeAnyRequest) {
    const std::size_t before = requests().size();
    // A plain HTTP address, another scheme, a malformed https prefix and a bare file name are all
    // refused with kNotHttps. The unchanged log proves none reached the server.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port_) + "/latest-v2.json",
                                   std::string("ftp://127.0.0.1/latest-v2.json"), std::string("https:/x"),
                                   std::string("latest-v2.json")}) {
        const auto outcome = check_feed(FeedSource{url, (folder_ / "ca.pem").string(), 15000}, kCurrent,
                                        linux_platform_keys());
        ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome)) << url;
        EXPECT_EQ(std::get<CheckFailure>(outcome).message, kNotHttps) << url;
    }
    EXPECT_EQ(requests().size(), before);
}

TEST_F(UpdaterFeedCheck, AServerWithAnUntrustedCertificateIsNotReached) {
    const std::size_t before = requests().size();
    // Without the test authority's file the server's certificate is not accepted. The failure
    // reads as unreachable, and the unchanged log shows no request got through.
    const auto outcome = check_feed(FeedSource{address("/latest-v2.json"), std::nullopt, 15000}, kCurrent,
                                    linux_platform_keys());
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
    EXPECT_EQ(std::get<CheckFailure>(outcome).message, kUnreachable);
    EXPECT_EQ(requests().size(), before);
}

TEST_F(UpdaterFeedCheck, AServerThatDoesNotAnswerInTimeIsNotReached) {
    // A limit of 300 against the slow path gives up before the answer and reports unreachable.
    const auto outcome = check_feed(FeedSource{address("/slow"), (folder_ / "ca.pem").string(), 300}, kCurrent,
                                    linux_platform_keys());
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
    EXPECT_EQ(std::get<CheckFailure>(outcome).message, kUnreachable);
}

TEST_F(UpdaterFeedCheck, AnAnswerLargerThanAllowedIsRefused) {
    // With a 4096-byte file, a 1024 limit is refused as too large. A limit of exactly 4096 returns
    // the whole body, so a body equal to the limit is allowed.
    std::ofstream(folder_ / "site" / "large.bin") << std::string(4096, 'x');
    const auto answer = https_get(FetchRequest{address("/large.bin"), "application/octet-stream", 15000, 1024,
                                               (folder_ / "ca.pem").string()});
    EXPECT_EQ(answer.error, std::string(kTooLarge));
    const auto whole = https_get(FetchRequest{address("/large.bin"), "application/octet-stream", 15000, 4096,
                                              (folder_ / "ca.pem").string()});
    EXPECT_EQ(whole.error, std::nullopt);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body.size(), 4096u);
}

TEST_F(UpdaterFeedCheck, TheBackgroundCheckAnswersOnAnotherThread) {
    // The promise is fulfilled from the callback, and get blocks until the background check
    // answers.
    std::promise<std::pair<CheckOutcome, std::thread::id>> answered;
    check_feed_in_background(source("/latest-v2.json"), kCurrent, linux_platform_keys(), [&](CheckOutcome outcome) {
        answered.set_value({std::move(outcome), std::this_thread::get_id()});
    });
    const auto [outcome, thread] = answered.get_future().get();
    EXPECT_TRUE(std::holds_alternative<Update>(outcome));
    EXPECT_NE(thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace nestglow::updater
