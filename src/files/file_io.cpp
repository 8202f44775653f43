#include "files/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <random>

namespace nestglow::files {

namespace {

constexpr int kTemporaryAttempts = 16;
constexpr std::string_view kDigits = "0123456789abcdef";
constexpr std::size_t kRandomDigits = 12;
constexpr std::string_view kTemporaryEnding = ".part";
// How many numbered names are tried before giving up.
constexpr int kNumberLimit = 10000;

std::string temporary_name(std::string_view prefix) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(prefix);
  for (std::size_t i = 0; i < kRandomDigits; ++i) name.push_back(kDigits[random() % kDigits.size()]);
  return name.append(kTemporaryEnding);
}

// Whether the file system refused the no-replace rename as such, rather than the rename.
bool rename_flag_unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

TemporaryFile create_temporary(int directory, std::string_view prefix) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string name = temporary_name(prefix);
    const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return {Descriptor(fd), std::move(name)};
    if (errno != EEXIST) break;
  }
  return {Descriptor(), {}};
}

bool is_temporary_name(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kRandomDigits + kTemporaryEnding.size() || !name.starts_with(prefix) ||
      !name.ends_with(kTemporaryEnding)) {
    return false;
  }
  return name.substr(prefix.size(), kRandomDigits).find_first_not_of(kDigits) == std::string_view::npos;
}

std::optional<std::string> place_without_replacing(int directory, const std::string& temporary,
                                                   const std::function<std::string(int number)>& name_for) {
  for (int number = 0; number <= kNumberLimit; ++number) {
    std::string candidate = name_for(number);
    if (::renameat2(directory, temporary.c_str(), directory, candidate.c_str(), RENAME_NOREPLACE) == 0) {
      return candidate;
    }
    if (errno == EEXIST) continue;
    if (!rename_flag_unsupported(errno)) return std::nullopt;
    // A file system that cannot rename without replacing may still link: a hard link fails on a taken name too.
    if (::linkat(directory, temporary.c_str(), directory, candidate.c_str(), 0) == 0) {
      ::unlinkat(directory, temporary.c_str(), 0);
      return candidate;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace nestglow::files
