#include "files/locker_requests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "files/folder_writer.h"
#include "files/link_download.h"
#include "files/locker_folders.h"
#include "files/locker_name.h"
#include "shell/arguments.h"

namespace nestglow::files {

namespace {

using nlohmann::json;

constexpr std::string_view kDialogOpen = "A Folder Or File Dialog Is Already Open.";
constexpr std::string_view kNoFolder = "Choose A Music Locker Folder First.";
constexpr std::string_view kFolderNotOpened = "The Chosen Folder Could Not Be Opened.";
constexpr std::string_view kNotCopied = "The Files Could Not Be Copied Into The Folder.";
constexpr std::string_view kNotDownloaded = "The Link Could Not Be Downloaded.";
constexpr std::size_t kChunkBytes = 64 * 1024;
// Progress is reported each time this much more of a download has arrived.
constexpr std::uint64_t kProgressStep = 256 * 1024;

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Reads a regular file in pieces into the sink. Anything else (a named pipe, a device, a folder) is refused
// before it is read, and opened, if at all, without waiting for a writer or a device.
bool copy_file(const std::filesystem::path& path, const ChunkSink& sink) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const Descriptor source(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!source.valid() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(source.get(), F_SETFL, 0) != 0) {
    return false;
  }
  std::array<char, kChunkBytes> buffer{};
  for (;;) {
    const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return false;
  }
}

// Copies every file or none: when one cannot be copied, the copies this import already made are removed again.
shell::Reply import_files(WritableFolder& folder, const std::vector<std::filesystem::path>& paths) {
  json files = json::array();
  std::vector<WrittenFile> written;
  for (const auto& path : paths) {
    const std::string name = readable_text(path.filename().string());
    auto file = folder.write(locker_file_name(now_ms(), name),
                             [&path](const ChunkSink& sink) { return copy_file(path, sink); });
    if (!file) {
      for (const WrittenFile& copy : written) folder.remove(copy);
      return shell::Reply::failure(std::string(kNotCopied));
    }
    files.push_back({{"name", name}, {"fileName", file->name}, {"sizeBytes", file->size}});
    written.push_back(std::move(*file));
  }
  return shell::Reply::success(json{{"files", std::move(files)}});
}

shell::Reply download_link(WritableFolder& folder, const std::string& url, const std::string& proposed_name,
                           const shell::EmitEvent& emit) {
  std::uint64_t reported = 0;
  const auto progress = [&](std::uint64_t received) {
    if (received - reported < kProgressStep) return;
    reported = received;
    if (emit) emit(kLockerProgressChannel, json{{"receivedBytes", received}});
  };
  const auto file = folder.write(locker_file_name(now_ms(), proposed_name), [&](const ChunkSink& sink) {
    return fetch_link(url, kLinkDownloadLimit, sink, progress);
  });
  if (!file) return shell::Reply::failure(std::string(kNotDownloaded));
  return shell::Reply::success(json{{"fileName", file->name}, {"sizeBytes", file->size}});
}

struct Locker {
  explicit Locker(LockerServices services) : services(std::move(services)) {}

  LockerServices services;
  LockerFolders folders;
  bool dialog_open = false;
};

// The dialogs' answers reach the locker only while its requests are still registered: when the registry
// goes at the program's end, so does the locker, and its held folders remove their writes' temporary files.
void choose_folder(const std::shared_ptr<Locker>& locker, const shell::Respond& respond) {
  locker->services.choose_folder([weak = std::weak_ptr(locker), respond](std::optional<std::filesystem::path> path) {
    const auto locker = weak.lock();
    if (!locker) return;
    locker->dialog_open = false;
    shell::Reply named = folder_name_reply(path);
    if (!named.ok) return respond(std::move(named));
    Descriptor folder(::open(path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return respond(shell::Reply::failure(std::string(kFolderNotOpened)));
    const std::string handle = locker->folders.hold(std::move(folder));
    respond(shell::Reply::success(json{{"handle", handle}, {"name", named.value["name"]}}));
  });
}

void choose_and_import(const std::shared_ptr<Locker>& locker, std::shared_ptr<WritableFolder> folder,
                       const shell::Respond& respond) {
  locker->services.choose_files(
      [weak = std::weak_ptr(locker), folder = std::move(folder), respond](std::vector<std::filesystem::path> paths) {
        const auto locker = weak.lock();
        if (!locker) return;
        locker->dialog_open = false;
        shell::reply_in_background(locker->services.post, respond,
                                   [folder, paths = std::move(paths)] { return import_files(*folder, paths); });
      });
}

}  // namespace

void add_locker_requests(shell::RequestRegistry& registry, LockerServices services) {
  const auto locker = std::make_shared<Locker>(std::move(services));

  registry.add("locker_choose_folder", shell::Access::MainWindow, [locker](const json&, const shell::Respond& respond) {
    if (locker->dialog_open) return respond(shell::Reply::failure(std::string(kDialogOpen)));
    locker->dialog_open = true;
    choose_folder(locker, respond);
  });

  registry.add("locker_import_files", shell::Access::MainWindow,
               [locker](const json& args, const shell::Respond& respond) {
                 auto folder = locker->folders.find(shell::text_argument(args, "handle"));
                 if (!folder) return respond(shell::Reply::failure(std::string(kNoFolder)));
                 if (locker->dialog_open) return respond(shell::Reply::failure(std::string(kDialogOpen)));
                 locker->dialog_open = true;
                 choose_and_import(locker, std::move(folder), respond);
               });

  registry.add("locker_download", shell::Access::MainWindow, [locker](const json& args, const shell::Respond& respond) {
    const std::string& handle = shell::text_argument(args, "handle");
    const std::string& url = shell::text_argument(args, "url");
    const std::string& name = shell::text_argument(args, "fileName");
    auto folder = locker->folders.find(handle);
    if (!folder) return respond(shell::Reply::failure(std::string(kNoFolder)));
    shell::reply_in_background(locker->services.post, respond,
                               [folder = std::move(folder), url, name, emit = locker->services.emit] {
                                 return download_link(*folder, url, name, emit);
                               });
  });
}

}  // namespace nestglow::files
