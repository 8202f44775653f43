#include "files/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace nestglow::files {

namespace {

constexpr int kTemporaryAttempts = 16;

std::string temporary_name(std::string_view prefix) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string name(prefix);
  for (int i = 0; i < 12; ++i) name.push_back(kDigits[random() % kDigits.size()]);
  return name + ".part";
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool Descriptor::close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

TemporaryFile create_temporary(int directory, std::string_view prefix) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string name = temporary_name(prefix);
    const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return {Descriptor(fd), std::move(name)};
    if (errno != EEXIST) break;
  }
  return {Descriptor(), {}};
}

}  // namespace nestglow::files
