/*
 * Builds the updater's three request handlers around one shared, immutable UpdaterServices and one
 * shared PendingUpdates. A check parses the current version and runs the feed fetch on a
 * background thread. Back through `post`, it holds any update found in PendingUpdates and answers
 * with its metadata. An install looks that handle up, runs the download, verification and
 * replacement in the background, and on success calls `restart` instead of answering. The policy
 * handler only reports which installer the settings name.
 */
#include "updater/updater_requests.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "shell/arguments.h"
#include "updater/update_check.h"
#include "updater/update_install.h"

namespace nestglow::updater {

namespace {

using nlohmann::json;

constexpr long kDefaultTimeoutMs = 15000;
constexpr double kLongestTimeoutMs = 10 * 60 * 1000;

// The `timeout` argument, at most ten minutes; 15000 when absent or not a positive number.
long timeout_of(const json& args) {
  const json* timeout = shell::find_argument(args, "timeout");
  // The negated test also sends NaN to the default. Values below 1 fall back to 15000, and the
  // cast truncates: 2500.9 gives 2500, and 1e9 is capped at 600000.
  if (timeout == nullptr || !timeout->is_number() || !(timeout->get<double>() >= 1)) return kDefaultTimeoutMs;
  return static_cast<long>(std::min(timeout->get<double>(), kLongestTimeoutMs));
}

// The channel progress goes to: the `channel` argument's text, none when absent or null.
std::optional<std::string> channel_of(const json& args) {
  const json* channel = shell::find_argument(args, "channel");
  // An absent or null channel means no progress events; any other value is handed to
  // shell::text_argument.
  if (channel == nullptr || channel->is_null()) return std::nullopt;
  return shell::text_argument(args, "channel");
}

// Emits the download's progress each time another whole percent of an announced size has arrived.
DownloadProgress progress_on(const shell::EmitEvent& emit, std::optional<std::string> channel) {
  // Without a channel or an emitter the callback is left empty.
  if (!channel || !emit) return {};
  return [emit, channel = std::move(*channel), shown = -1](std::size_t received, std::size_t total) mutable {
    // Calls without a known total, or past it, are dropped. Example: with total 1000, received 15
    // gives 1 percent and is emitted; 19 also gives 1 and is skipped; 20 gives 2 and is emitted.
    // `shown` starts at -1, so the first call with a known total emits even at 0 percent.
    if (total == 0 || received > total) return;
    const int percent = static_cast<int>(received * 100 / total);
    if (percent <= shown) return;
    shown = percent;
    emit(channel, json{{"downloaded", received}, {"total", total}});
  };
}

// A failure answers its message, and an update is held and answered as metadata. Any other outcome
// answers null.
shell::Reply check_reply(const CheckOutcome& outcome, PendingUpdates& pending, const std::string& current_version) {
  if (const auto* failure = std::get_if<CheckFailure>(&outcome)) return shell::Reply::failure(failure->message);
  if (const auto* update = std::get_if<Update>(&outcome)) {
    return shell::Reply::success(update_metadata(pending.hold(*update), current_version, *update));
  }
  return shell::Reply::success(nullptr);
}

}  // namespace

UpdaterHandlers updater_handlers(UpdaterServices services) {
  const auto shared = std::make_shared<const UpdaterServices>(std::move(services));
  const auto pending = std::make_shared<PendingUpdates>();

  auto check = [shared, pending](const json& args, const shell::Respond& respond) {
    // Checked on every request before any network work, so an unparsable compiled version fails at
    // once with kFeedVersionInvalid.
    const auto current = parse_version(shared->settings.current_version);
    if (!current) {
      respond(shell::Reply::failure(std::string(kFeedVersionInvalid)));
      return;
    }
    const UpdaterSettings& settings = shared->settings;
    // The work lambda takes copies of what it needs. Only the reply lambda, run through `post`,
    // touches `pending`, so PendingUpdates is used on the event loop's thread alone.
    shell::run_in_background<CheckOutcome>(
        shared->post,
        [source = FeedSource{settings.feed_url, settings.ca_file, timeout_of(args)}, current = *current,
         keys = shared->platform_keys] { return check_feed(source, current, keys); },
        [shared, pending, respond](CheckOutcome outcome) {
          respond(check_reply(outcome, *pending, shared->settings.current_version));
        });
  };

  auto download_and_install = [shared, pending](const json& args, const shell::Respond& respond) {
    // Refused before the handle is looked up or anything is downloaded.
    if (shared->settings.installer == Installer::PackageManager) {
      respond(shell::Reply::failure(std::string(kUpdatedByPackageManager)));
      return;
    }
    const json* rid = shell::find_argument(args, "rid");
    // A missing, non-integer or negative rid, or one no check handed out, all end in
    // kNoPendingUpdate.
    const Update* update =
        rid != nullptr && rid->is_number_unsigned() ? pending->find(rid->get<std::uint64_t>()) : nullptr;
    if (update == nullptr) {
      respond(shell::Reply::failure(std::string(kNoPendingUpdate)));
      return;
    }
    auto channel = channel_of(args);
    shell::run_in_background<std::optional<std::string>>(
        shared->post,
        [shared, entry = update->entry, progress = progress_on(shared->emit, std::move(channel))] {
          return install_update(entry, InstallSource{shared->settings.public_key, shared->settings.ca_file},
                                shared->program, progress);
        },
        [shared, respond](std::optional<std::string> error) {
          // On success no answer is sent, because restart replaces the process.
          if (error) {
            respond(shell::Reply::failure(*error));
          } else {
            shared->restart();
          }
        });
  };

  auto policy = [shared](const json&, const shell::Respond& respond) {
    const bool package = shared->settings.installer == Installer::PackageManager;
    respond(shell::Reply::success(json{{"updatedBy", package ? "package-manager" : "program"}}));
  };

  return UpdaterHandlers{std::move(check), std::move(download_and_install), std::move(policy)};
}

}  // namespace nestglow::updater
