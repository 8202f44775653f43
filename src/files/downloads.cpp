#include "files/downloads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "files/download_name.h"

namespace nestglow::files {

namespace {

constexpr std::string_view kNotSaved = "The File Could Not Be Saved In Downloads.";
// How many numbered names are tried before giving up.
constexpr int kNumberLimit = 10000;
constexpr int kTemporaryAttempts = 16;

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false when the close reported a failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string temporary_name() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string name = ".nestglow-download-";
  for (int i = 0; i < 12; ++i) name.push_back(kDigits[random() % kDigits.size()]);
  return name + ".part";
}

bool ensure_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::filesystem::path download_folder(std::optional<std::string_view> named_folder, const std::filesystem::path& home) {
  if (named_folder && !named_folder->empty()) return std::filesystem::path(*named_folder);
  return home / "Downloads";
}

SavedDownload save_download(const std::filesystem::path& folder, std::string_view proposed_name,
                            std::string_view text) {
  const auto failure = [](std::string_view message) { return SavedDownload{{}, std::string(message)}; };
  if (!ensure_folder(folder)) return failure(kNotSaved);
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.valid()) return failure(kNotSaved);

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary = temporary_name();
    fd = ::openat(directory.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure(kNotSaved);
  Descriptor file(fd);
  const auto drop_temporary = [&] { ::unlinkat(directory.get(), temporary.c_str(), 0); };
  if (!write_all(file.get(), text) || ::fsync(file.get()) != 0 || !file.close()) {
    drop_temporary();
    return failure(kNotSaved);
  }

  const std::string name = confine_file_name(proposed_name);
  for (int number = 0; number <= kNumberLimit; ++number) {
    const std::string candidate = numbered_name(name, number);
    // A hard link fails with EEXIST when the name is taken, so nothing is replaced.
    if (::linkat(directory.get(), temporary.c_str(), directory.get(), candidate.c_str(), 0) == 0) {
      drop_temporary();
      ::fsync(directory.get());
      return SavedDownload{candidate, std::nullopt};
    }
    if (errno != EEXIST) break;
  }
  drop_temporary();
  return failure(kNotSaved);
}

}  // namespace nestglow::files
