/*
 * Runs the updater's feed check, HTTPS fetches and install path end to end against a local Node
 * release server that the suite starts once. SetUpTestSuite fills a temporary folder with an
 * openssl test authority and a server certificate, two minisign key pairs, a feed file, and a new
 * program both packed in a .tar.gz and bare, signs them, then forks the server and reads its port
 * from the server's first line of output. Every test shares that folder, port and server process.
 * The server records requests in site/requests.log, and tests reread that log before and after a
 * call to count what reached it. UpdaterRequests goes one layer up: it registers the updater
 * handlers in a request registry and pumps a PostedWork loop until a reply or a restart arrives.
 */
#include "support/base64.h"
#include "support/files.h"
#include "support/posted_work.h"
#include "updater/https_fetch.h"
#include "updater/program_swap.h"
#include "updater/update_check.h"
#include "updater/update_install.h"
#include "updater/updater_requests.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace nestglow::updater {
namespace {

namespace fs = std::filesystem;
using nestglow::test_support::encode_base64;
using nestglow::test_support::read_file;
using nestglow::test_support::run_quietly;
using nlohmann::json;

// Built from __FILE__, so the script is found relative to this source file and not to the working
// directory the tests run in.
const fs::path kReleaseServer = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "updates" / "release_server.mjs";
// The feed's 0.2.0 is compared against this value, so every check against the served feeds has a
// newer version to find.
const Version kCurrent = *parse_version("0.1.5");
// The literal is split after "\x7f" because a hex escape would otherwise go on to swallow the hex
// digit "E". The length of 4 takes exactly those four bytes.
const std::string kOldProgram = std::string(
                                    "\x7f"
                                    "ELF",
                                    4) +
                                "old program";
// The 3000 filler bytes make the new program longer than the old one and different in content, so
// a partial copy cannot compare equal to it.
const std::string kNewProgram = std::string(
                                    "\x7f"
                                    "ELF",
                                    4) +
                                std::string(3000, '\x02') + "new program";

// A throwaway certificate authority and a certificate for 127.0.0.1 made by openssl, two
// minisign key pairs, a signed release (a program packed in a .tar.gz, and a bare program), and
// the release server started on them; everything is stopped and removed when the suite ends.
class UpdaterReleaseServer : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. Each command starts with a cd into the folder, so
  // every file name given to openssl, minisign and tar is relative to that folder.
  static void SetUpTestSuite() {
    // mkdtemp rewrites the trailing XXXXXX in the string's own buffer, so afterwards pattern holds
    // the name of the folder it created.
    std::string pattern = (fs::temp_directory_path() / "nestglow-release-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    const std::string dir = "cd '" + folder_.string() + "' && ";
    // Both keys are P-256 keys written unencrypted (-nodes), so the server can load server.key
    // without a passphrase.
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The authority is self-signed. Every FeedSource, FetchRequest and InstallSource below passes
    // ca.pem as its trust root, which is how a client reaches a server that no system store
    // trusts.
    run_quietly(dir + "openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Nestglow Test CA'");
    run_quietly(dir + "openssl req " + ec + " -keyout server.key -out server.csr -subj /CN=127.0.0.1");
    std::ofstream(folder_ / "server.ext") << "subjectAltName=IP:127.0.0.1\n";
    run_quietly(dir +
                "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                "-extfile server.ext -out server.pem");
    fs::create_directories(folder_ / "site");
    // Check tests read this url back exactly as written. It has no port, and no test downloads
    // from it.
    std::ofstream(folder_ / "site" / "latest-v2.json") << R"({"version": "0.2.0", "notes": "Calmer cards.",
            "platforms": {"linux-x86_64": {"url": "https://127.0.0.1/nestglow.tar.gz", "signature": "c2ln"}}})";
    // -W creates the secret key without a password, so the later -S steps sign without a prompt.
    run_quietly(dir + "minisign -G -W -p ours.pub -s ours.key");
    // A second pair. Its signature and its public key give the refused-install cases a mismatch.
    run_quietly(dir + "minisign -G -W -p other.pub -s other.key");
    fs::create_directories(folder_ / "pack" / "nestglow-0.2.0");
    std::ofstream(folder_ / "pack" / "nestglow-0.2.0" / "nestglow", std::ios::binary) << kNewProgram;
    // -C pack . stores the entry as ./nestglow-0.2.0/nestglow, so an install from the archive has
    // to find the program inside a versioned subfolder.
    run_quietly(dir + "tar -czf site/nestglow.tar.gz -C pack .");
    std::ofstream(folder_ / "site" / "nestglow", std::ios::binary) << kNewProgram;
    // The signatures are written beside the keys, outside the site folder the server is given.
    // Tests read a .sig file and base64-encode it into a PlatformEntry themselves.
    run_quietly(dir + "minisign -S -s ours.key -m site/nestglow.tar.gz -x nestglow.tar.gz.sig");
    run_quietly(dir + "minisign -S -s ours.key -m site/nestglow -x nestglow.sig");
    // A valid signature of the same archive, made by the other key, which our public key has to
    // refuse.
    run_quietly(dir + "minisign -S -s other.key -m site/nestglow.tar.gz -x other.sig");
    start_server();
  }

  // server_ stays 0 if setup threw before the fork and is -1 if fork failed, so only a real child
  // is signalled. waitpid reaps it before its folder is removed.
  static void TearDownTestSuite() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
    fs::remove_all(folder_);
  }

  // The child's stdout is a pipe. The parent blocks on that pipe's first line, so no test runs
  // until the server has printed its port.
  static void start_server() {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe");
    server_ = ::fork();
    if (server_ == 0) {
      // The server also ends when the test process ends without tearing down.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      // Each path is held in a named string in the child, so its c_str pointer stays valid through
      // execlp.
      const std::string site = (folder_ / "site").string();
      const std::string key = (folder_ / "server.key").string();
      const std::string cert = (folder_ / "server.pem").string();
      const std::string script = kReleaseServer.string();
      ::execlp("node", "node", script.c_str(), site.c_str(), key.c_str(), cert.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    // The parent's write end is already closed. If the child exits without printing, fgets
    // therefore returns null instead of blocking, and port_ becomes 0.
    FILE* output = ::fdopen(out[0], "r");
    // Reads at most 31 characters of the first line. atoi stops at the newline, so "43117\n" gives
    // 43117, and text not starting with a digit gives 0, which throws below.
    char line[32] = {};
    const bool read = std::fgets(line, sizeof line, output) != nullptr;
    std::fclose(output);
    port_ = read ? std::atoi(line) : 0;
    if (port_ <= 0) throw std::runtime_error("the release server did not start");
  }

  // The https scheme and the numeric host are what the certificate's subjectAltName allows.
  static std::string address(const std::string& path) { return "https://127.0.0.1:" + std::to_string(port_) + path; }

  // Uses a 15000 ms timeout and the test authority. Tests that need another timeout or no trust
  // root build their own FeedSource.
  static FeedSource source(const std::string& path) {
    return FeedSource{address(path), (folder_ / "ca.pem").string(), 15000};
  }

  // The requests the server has recorded so far.
  static std::vector<json> requests() {
    // Parses each log line as one JSON object. If no log exists yet, the stream fails at once and
    // the list is empty.
    std::vector<json> list;
    std::ifstream log(folder_ / "site" / "requests.log");
    for (std::string line; std::getline(log, line);) list.push_back(json::parse(line));
    return list;
  }

  // A program folder holding the old program, and the install source trusting our key.
  static fs::path old_program(const std::string& name) {
    // Each test passes its own folder name, so programs never share a folder. The refused cases
    // count the folder's entries, and a shared folder would spoil that count.
    const fs::path program = folder_ / name / "nestglow";
    fs::create_directories(program.parent_path());
    std::ofstream(program, std::ios::binary) << kOldProgram;
    return program;
  }
  static InstallSource our_source() {
    // The whole .pub file, including its comment line, is base64-encoded as the trusted key.
    return InstallSource{encode_base64(read_file(folder_ / "ours.pub")), (folder_ / "ca.pem").string()};
  }
  static PlatformEntry entry(const std::string& path, const std::string& signature_file) {
    // The signature is any file from the suite folder, base64-encoded. Passing ca.pem gives the
    // NotASignature case.
    return PlatformEntry{address(path), encode_base64(read_file(folder_ / signature_file))};
  }

  // Suite-wide state, set in SetUpTestSuite and read by every test and every derived fixture.
  // static inline allows the definitions inside the class.
  static inline fs::path folder_;
  static inline pid_t server_ = 0;
  static inline int port_ = 0;
};

// The check is given linux_platform_keys(), so the entry it returns is the feed's linux-x86_64
// one. The log must grow by exactly one request, carrying the JSON accept header and the user
// agent for 0.1.5.
TEST_F(UpdaterReleaseServer, FindsTheUpdateAskingForJsonAsTheUpdater) {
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

// The test expects /moved to end in the feed's update, which requires the client to follow the
// server's answer to the feed.
TEST_F(UpdaterReleaseServer, FollowsARedirectOnTheSameServer) {
  const auto outcome = check_feed(source("/moved"), kCurrent, linux_platform_keys());
  ASSERT_TRUE(std::holds_alternative<Update>(outcome));
}

TEST_F(UpdaterReleaseServer, NoContentIsNoUpdate) {
  const auto outcome = check_feed(source("/no-content"), kCurrent, linux_platform_keys());
  EXPECT_TRUE(std::holds_alternative<NoUpdate>(outcome));
}

TEST_F(UpdaterReleaseServer, AMissingFeedNames404) {
  const auto outcome = check_feed(source("/unpublished.json"), kCurrent, linux_platform_keys());
  ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
  EXPECT_EQ(std::get<CheckFailure>(outcome).message, "The Update Feed Answered With Status 404.");
}

// The four addresses are plain http on the live port, ftp, "https:/x" with one slash, and a bare
// name. Each must fail with kNotHttps while the log count stays the same, which shows the scheme
// is checked before any connection.
TEST_F(UpdaterReleaseServer, APlainHttpAddressIsRefusedBeforeAnyRequest) {
  const std::size_t before = requests().size();
  for (const std::string& url :
       {"http://127.0.0.1:" + std::to_string(port_) + "/latest-v2.json", std::string("ftp://127.0.0.1/latest-v2.json"),
        std::string("https:/x"), std::string("latest-v2.json")}) {
    const auto outcome =
        check_feed(FeedSource{url, (folder_ / "ca.pem").string(), 15000}, kCurrent, linux_platform_keys());
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome)) << url;
    EXPECT_EQ(std::get<CheckFailure>(outcome).message, kNotHttps) << url;
  }
  EXPECT_EQ(requests().size(), before);
}

// With std::nullopt as trust root, the test authority is not trusted. The call must report
// kUnreachable with nothing logged, because the failure comes before any HTTP request.
TEST_F(UpdaterReleaseServer, AServerWithAnUntrustedCertificateIsNotReached) {
  const std::size_t before = requests().size();
  const auto outcome =
      check_feed(FeedSource{address("/latest-v2.json"), std::nullopt, 15000}, kCurrent, linux_platform_keys());
  ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
  EXPECT_EQ(std::get<CheckFailure>(outcome).message, kUnreachable);
  EXPECT_EQ(requests().size(), before);
}

// The 300 ms timeout must end the wait on /slow and report it the same way as an unreachable
// server.
TEST_F(UpdaterReleaseServer, AServerThatDoesNotAnswerInTimeIsNotReached) {
  const auto outcome =
      check_feed(FeedSource{address("/slow"), (folder_ / "ca.pem").string(), 300}, kCurrent, linux_platform_keys());
  ASSERT_TRUE(std::holds_alternative<CheckFailure>(outcome));
  EXPECT_EQ(std::get<CheckFailure>(outcome).message, kUnreachable);
}

// Tests the cap at both sides. With a 1024-byte cap, the 4096-byte file is refused. With a
// 4096-byte cap it is returned whole, so a body exactly at the cap is allowed.
TEST_F(UpdaterReleaseServer, AnAnswerLargerThanAllowedIsRefused) {
  std::ofstream(folder_ / "site" / "large.bin") << std::string(4096, 'x');
  const auto answer = https_get(
      FetchRequest{address("/large.bin"), "application/octet-stream", 15000, 1024, (folder_ / "ca.pem").string()});
  EXPECT_EQ(answer.error, std::string(kTooLarge));
  const auto whole = https_get(
      FetchRequest{address("/large.bin"), "application/octet-stream", 15000, 4096, (folder_ / "ca.pem").string()});
  EXPECT_EQ(whole.error, std::nullopt);
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body.size(), 4096u);
}

// A download goes straight into the file it is given, capped like an answer kept in memory.
TEST_F(UpdaterReleaseServer, ADownloadIsWrittenToItsFile) {
  // 3 << 20 is 3145728 bytes. The varying pattern makes a chunk written at the wrong offset or
  // written twice change the comparison.
  std::string bytes(std::size_t{3} << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
  std::ofstream(folder_ / "site" / "download.bin", std::ios::binary) << bytes;
  const fs::path target = folder_ / "download-target";
  // The first pass uses a cap equal to the file's size and must succeed. The second uses a cap one
  // byte smaller and must fail with kTooLarge. The body stays empty in both, since the bytes go to
  // fd.
  for (const auto& [max_bytes, expected_error] : {std::pair{bytes.size(), std::optional<std::string>()},
                                                  std::pair{bytes.size() - 1, std::optional(std::string(kTooLarge))}}) {
    // O_TRUNC empties the target on each pass. The file is compared only after the pass that
    // succeeds.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const auto answer = https_download(FetchRequest{address("/download.bin"), "application/octet-stream", 15000,
                                                    max_bytes, (folder_ / "ca.pem").string()},
                                       fd);
    ::close(fd);
    EXPECT_EQ(answer.error, expected_error);
    EXPECT_TRUE(answer.body.empty());
    if (!expected_error) {
      EXPECT_EQ(answer.status, 200);
      EXPECT_TRUE(read_file(target) == bytes);
    }
  }
  fs::remove(target);
}

// The archive must replace the old program's bytes in place and leave it executable by its owner.
// The download must make exactly one request, asking for application/octet-stream.
TEST_F(UpdaterReleaseServer, InstallsTheSignedProgramFromATarGz) {
  const fs::path program = old_program("tar-gz");
  const std::size_t before = requests().size();
  EXPECT_EQ(install_update(entry("/nestglow.tar.gz", "nestglow.tar.gz.sig"), our_source(), program), std::nullopt);
  EXPECT_EQ(read_file(program), kNewProgram);
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  const auto log = requests();
  ASSERT_EQ(log.size(), before + 1);
  EXPECT_EQ(log.back()["headers"]["accept"], "application/octet-stream");
}

TEST_F(UpdaterReleaseServer, InstallsTheSignedBareProgram) {
  const fs::path program = old_program("bare");
  EXPECT_EQ(install_update(entry("/nestglow", "nestglow.sig"), our_source(), program), std::nullopt);
  EXPECT_EQ(read_file(program), kNewProgram);
}

// other_public_key swaps the trusted key for other.pub, while the signature file stays the one
// named.
struct RefusedInstall {
  std::string name;
  std::string path;
  std::string signature_file;
  bool other_public_key;
};

class UpdaterReleaseServerRefused : public UpdaterReleaseServer,
                                    public ::testing::WithParamInterface<RefusedInstall> {};

// After a refused install the folder must still hold one entry, the old program, so no temporary
// or partial file may be left beside it.
TEST_P(UpdaterReleaseServerRefused, InstallsNothing) {
  const fs::path program = old_program("refused-" + GetParam().name);
  InstallSource source = our_source();
  if (GetParam().other_public_key) source.public_key = encode_base64(read_file(folder_ / "other.pub"));
  EXPECT_EQ(install_update(entry(GetParam().path, GetParam().signature_file), source, program),
            std::string(kInstallFailed));
  EXPECT_EQ(read_file(program), kOldProgram);
  EXPECT_EQ(std::distance(fs::directory_iterator(program.parent_path()), fs::directory_iterator()), 1);
}

// The cases are: a valid signature by the other key; our signature while trusting the other key;
// the bare program's signature given for the archive; a path the server does not have; and a
// certificate file in place of a signature.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdaterReleaseServerRefused,
    ::testing::Values(RefusedInstall{"SignedWithAnotherKey", "/nestglow.tar.gz", "other.sig", false},
                      RefusedInstall{"TrustingAnotherKey", "/nestglow.tar.gz", "nestglow.tar.gz.sig", true},
                      RefusedInstall{"SignatureOfAnotherFile", "/nestglow.tar.gz", "nestglow.sig", false},
                      RefusedInstall{"NotPublished", "/nestglow-0.3.0.tar.gz", "nestglow.tar.gz.sig", false},
                      RefusedInstall{"NotASignature", "/nestglow.tar.gz", "ca.pem", false}),
    [](const auto& info) { return info.param.name; });

// Both an empty key and text that is not base64 key data must be refused, before or at
// verification.
TEST_F(UpdaterReleaseServer, AnUnusablePublicKeyInstallsNothing) {
  const fs::path program = old_program("no-key");
  for (const std::string& key : {std::string(), std::string("not a key")}) {
    EXPECT_EQ(install_update(entry("/nestglow.tar.gz", "nestglow.tar.gz.sig"),
                             InstallSource{key, (folder_ / "ca.pem").string()}, program),
              std::string(kInstallFailed));
  }
  EXPECT_EQ(read_file(program), kOldProgram);
}

// replace(0, 5, "http") turns the five characters "https" into "http", so the entry points at the
// same server over plain http. Nothing may be requested.
TEST_F(UpdaterReleaseServer, ADownloadOverPlainHttpIsRefusedBeforeAnyRequest) {
  const fs::path program = old_program("plain-http");
  const std::size_t before = requests().size();
  PlatformEntry plain = entry("/nestglow.tar.gz", "nestglow.tar.gz.sig");
  plain.url.replace(0, 5, "http");
  EXPECT_EQ(install_update(plain, our_source(), program), std::string(kInstallFailed));
  EXPECT_EQ(requests().size(), before);
  EXPECT_EQ(read_file(program), kOldProgram);
}

// The updater's requests registered as the program registers them, against the local server.
class UpdaterRequests : public UpdaterReleaseServer {
 protected:
  // Each test gets a program folder named after itself. release.json lists a linux entry signed
  // with our key and a windows entry for the same archive signed with the other key, so the
  // platform keys given to register_updater choose between a good and a bad signature.
  void SetUp() override {
    program_ = old_program("requests-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const json release = {
        {"version", "0.2.0"},
        {"pub_date", "2026-12-01T10:00:00Z"},
        {"platforms",
         {{"linux-x86_64",
           {{"url", address("/nestglow.tar.gz")},
            {"signature", encode_base64(read_file(folder_ / "nestglow.tar.gz.sig"))}}},
          {"windows-x86_64",
           {{"url", address("/nestglow.tar.gz")}, {"signature", encode_base64(read_file(folder_ / "other.sig"))}}}}}};
    std::ofstream(folder_ / "site" / "release.json") << release.dump();
  }

  // post hands work to loop_, so handler continuations run only when a test pumps loop_.run_one().
  // emit appends under events_mutex_, which lets events() copy the list at any time. restart only
  // counts.
  void register_updater(const std::string& feed_path, std::span<const std::string_view> keys) {
    auto handlers = updater_handlers({.settings = UpdaterSettings{address(feed_path), our_source().public_key,
                                                                  (folder_ / "ca.pem").string(), "0.1.5"},
                                      .platform_keys = keys,
                                      .program = program_,
                                      .post = [this](std::function<void()> work) { loop_.post(std::move(work)); },
                                      .emit =
                                          [this](const std::string& channel, const json& payload) {
                                            const std::lock_guard lock(events_mutex_);
                                            events_.push_back({channel, payload});
                                          },
                                      .restart = [this] { restarts_ += 1; }});
    // Both handlers are registered for MainWindow access, and every dispatch in these tests comes
    // from the "main" caller.
    registry_.add("updater_check", shell::Access::MainWindow, std::move(handlers.check));
    registry_.add("updater_download_and_install", shell::Access::MainWindow, std::move(handlers.download_and_install));
  }

  // Sends a request and runs posted work until it is answered.
  shell::Reply send(const std::string& name, const json& args) {
    std::optional<shell::Reply> answer;
    // The reply callback writes answer through a reference, so loop_ has to be pumped until the
    // reply lands.
    registry_.dispatch("main", name, args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    while (!answer && loop_.run_one()) {
    }
    return *answer;
  }

  // Sends an install request that must end in a restart instead of an answer.
  void send_expecting_restart(const json& args) {
    // A successful install ends in a restart rather than a reply, so any reply fails the test.
    // Pumping stops at the first restart or when no work is left.
    registry_.dispatch("main", "updater_download_and_install", args,
                       [](shell::Reply reply) { ADD_FAILURE() << "answered: " << reply.error; });
    while (restarts_ == 0 && loop_.run_one()) {
    }
    EXPECT_EQ(restarts_, 1);
  }

  std::vector<std::pair<std::string, json>> events() {
    const std::lock_guard lock(events_mutex_);
    return events_;
  }

  // program_ is the per-test old program that handlers replace on install.
  fs::path program_;
  int restarts_ = 0;
  std::mutex events_mutex_;
  std::vector<std::pair<std::string, json>> events_;
  nestglow::test_support::PostedWork loop_;
  // Declared last, so the registry and the handlers it owns are destroyed before loop_, whose post
  // lambdas reach loop_ through this.
  shell::RequestRegistry registry_;
};

// The check reply carries the feed's fields under the names asserted below, plus an unsigned rid.
// Passing that rid back to the install selects the same update.
TEST_F(UpdaterRequests, ACheckHoldsTheUpdateWhoseHandleInstallsIt) {
  register_updater("/release.json", linux_platform_keys());
  const shell::Reply check = send("updater_check", {{"timeout", 15000}});
  ASSERT_TRUE(check.ok) << check.error;
  EXPECT_EQ(check.value["version"], "0.2.0");
  EXPECT_EQ(check.value["currentVersion"], "0.1.5");
  EXPECT_EQ(check.value["date"], "2026-12-01T10:00:00Z");
  // release.json has no notes member, so body comes back as null.
  EXPECT_EQ(check.value["body"], nullptr);
  EXPECT_EQ(check.value["rawJson"]["version"], "0.2.0");
  ASSERT_TRUE(check.value["rid"].is_number_unsigned());

  send_expecting_restart({{"rid", check.value["rid"]}, {"channel", "update-progress-1"}});
  EXPECT_EQ(read_file(program_), kNewProgram);

  // Progress goes to the request's channel, a growing share of the archive's size, ending whole.
  const std::size_t size = fs::file_size(folder_ / "site" / "nestglow.tar.gz");
  const auto sent = events();
  ASSERT_FALSE(sent.empty());
  // Every downloaded value must be above the one before it, starting above 0, and the last must
  // equal the archive's size.
  std::size_t last = 0;
  for (const auto& [channel, payload] : sent) {
    EXPECT_EQ(channel, "update-progress-1");
    EXPECT_EQ(payload["total"], size);
    EXPECT_GT(payload["downloaded"].get<std::size_t>(), last);
    last = payload["downloaded"].get<std::size_t>();
  }
  EXPECT_EQ(last, size);
}

// dispatch must return without an answer. A single run_one must then deliver it on the thread that
// pumps the loop, which here is the test's own thread.
TEST_F(UpdaterRequests, TheCheckRunsAwayFromTheLoopAndAnswersThroughIt) {
  register_updater("/release.json", linux_platform_keys());
  std::optional<shell::Reply> answer;
  std::thread::id answered_on;
  registry_.dispatch("main", "updater_check", json::object(), [&](shell::Reply reply) {
    answer = std::move(reply);
    answered_on = std::this_thread::get_id();
  });
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(loop_.run_one());
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answered_on, std::this_thread::get_id());
}

TEST_F(UpdaterRequests, AChannelThatIsNotTextIsRefusedBeforeAnyDownload) {
  register_updater("/release.json", linux_platform_keys());
  const shell::Reply check = send("updater_check", json::object());
  ASSERT_TRUE(check.ok) << check.error;
  const std::size_t before = requests().size();
  // A channel given as the number 3 must be refused by argument checking, with no request made and
  // the program untouched.
  const shell::Reply install = send("updater_download_and_install", {{"rid", check.value["rid"]}, {"channel", 3}});
  EXPECT_FALSE(install.ok);
  EXPECT_EQ(install.error, "Argument Must Be Text: channel.");
  EXPECT_EQ(requests().size(), before);
  EXPECT_EQ(read_file(program_), kOldProgram);
}

TEST_F(UpdaterRequests, AnUpdateSignedWithAnotherKeyIsNotInstalledAndCanBeTriedAgain) {
  // With windows keys the check picks the windows entry, which is signed with the other key. The
  // two attempts show that a failed install keeps the rid usable.
  register_updater("/release.json", windows_platform_keys());
  const shell::Reply check = send("updater_check", json::object());
  ASSERT_TRUE(check.ok) << check.error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const shell::Reply install = send("updater_download_and_install", {{"rid", check.value["rid"]}});
    EXPECT_FALSE(install.ok);
    EXPECT_EQ(install.error, kInstallFailed);
  }
  EXPECT_EQ(read_file(program_), kOldProgram);
  EXPECT_EQ(restarts_, 0);
}

TEST_F(UpdaterRequests, NoContentAnswersNullWhateverTheTimeout) {
  register_updater("/no-content", linux_platform_keys());
  // The timeouts are a normal value, one far past any integer range, a negative one, a string, and
  // none. Each still has to reach the server and give null.
  for (const json& args : {json{{"timeout", 15000}}, json{{"timeout", 1e300}}, json{{"timeout", -5}},
                           json{{"timeout", "soon"}}, json::object()}) {
    const shell::Reply check = send("updater_check", args);
    ASSERT_TRUE(check.ok) << args << check.error;
    EXPECT_EQ(check.value, nullptr) << args;
  }
}

TEST_F(UpdaterRequests, AServerSlowerThanTheTimeoutFails) {
  register_updater("/slow", linux_platform_keys());
  const shell::Reply check = send("updater_check", {{"timeout", 200}});
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.error, kUnreachable);
}

TEST_F(UpdaterRequests, AnUnpublishedFeedFailsNaming404) {
  register_updater("/latest-v3.json", linux_platform_keys());
  const shell::Reply check = send("updater_check", {{"timeout", 15000}});
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.error, "The Update Feed Answered With Status 404.");
}

TEST_F(UpdaterRequests, AnUnknownHandleInstallsNothing) {
  register_updater("/release.json", linux_platform_keys());
  // No check ran, so no rid exists. The number 1, the string "1", -1 and a missing rid must all
  // give kNoPendingUpdate.
  for (const json& args : {json{{"rid", 1}}, json{{"rid", "1"}}, json{{"rid", -1}}, json::object()}) {
    const shell::Reply install = send("updater_download_and_install", args);
    EXPECT_FALSE(install.ok) << args;
    EXPECT_EQ(install.error, kNoPendingUpdate) << args;
  }
  EXPECT_EQ(read_file(program_), kOldProgram);
}

}  // namespace
}  // namespace nestglow::updater
