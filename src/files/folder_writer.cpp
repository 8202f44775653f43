#include "files/folder_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/locker_name.h"

namespace nestglow::files {

namespace {

constexpr std::string_view kTemporaryPrefix = ".nestglow-locker-";

// The names of the folder's entries that have the form of this program's temporary files.
std::vector<std::string> temporary_names_in(int folder) {
  std::vector<std::string> names;
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* directory = ::fdopendir(listing);
  if (directory == nullptr) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(directory)) {
    if (is_temporary_name(entry->d_name, kTemporaryPrefix)) names.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  return names;
}

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && same_time(a.st_mtim, b.st_mtim) &&
         same_time(a.st_ctim, b.st_ctim);
}

}  // namespace

std::optional<WrittenFile> WritableFolder::write(std::string_view name, const ContentSource& source) {
  if (!is_plain_name(name)) return std::nullopt;
  TemporaryFile temporary = create_temporary(fd(), kTemporaryPrefix);
  if (!temporary.file.valid()) return std::nullopt;
  const auto drop_temporary = [&] {
    ::unlinkat(fd(), temporary.name.c_str(), 0);
    untrack(temporary.name);
  };
  if (!track(temporary.name)) {
    ::unlinkat(fd(), temporary.name.c_str(), 0);
    return std::nullopt;
  }
  // The lock tells a later sweep for stale temporary files, in this run or another, that this one is in use.
  ::flock(temporary.file.get(), LOCK_EX | LOCK_NB);

  WrittenFile written;
  const bool filled = source([&](std::string_view chunk) {
    if (!write_all(temporary.file.get(), chunk)) return false;
    written.size += chunk.size();
    return true;
  });
  if (!filled || ::fsync(temporary.file.get()) != 0) {
    drop_temporary();
    return std::nullopt;
  }
  const std::string wanted(name);
  auto placed = place_without_replacing(fd(), temporary.name,
                                        [&wanted](int number) { return numbered_locker_name(wanted, number); });
  if (!placed) {
    drop_temporary();
    return std::nullopt;
  }
  untrack(temporary.name);
  written.name = std::move(*placed);
  // Taken after the file got its name, since that may change its times.
  const bool known = ::fstat(temporary.file.get(), &written.identity) == 0;
  if (!temporary.file.close() || !known) {
    if (known) remove(written);
    return std::nullopt;
  }
  ::fsync(fd());
  return written;
}

void WritableFolder::remove(const WrittenFile& file) const {
  struct stat info {};
  if (::fstatat(fd(), file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
      !same_file(info, file.identity)) {
    return;
  }
  ::unlinkat(fd(), file.name.c_str(), 0);
}

void WritableFolder::remove_stale_temporaries() const {
  for (const std::string& name : temporary_names_in(fd())) {
    const Descriptor file(::openat(fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(fd(), name.c_str(), 0);
  }
}

void WritableFolder::end_writes() {
  const std::lock_guard lock(mutex_);
  ended_ = true;
  for (const std::string& name : temporaries_) ::unlinkat(fd(), name.c_str(), 0);
  temporaries_.clear();
}

bool WritableFolder::track(const std::string& name) {
  const std::lock_guard lock(mutex_);
  if (ended_) return false;
  temporaries_.insert(name);
  return true;
}

void WritableFolder::untrack(const std::string& name) {
  const std::lock_guard lock(mutex_);
  temporaries_.erase(name);
}

}  // namespace nestglow::files
