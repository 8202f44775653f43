#pragma once

#include <string>
#include <string_view>

namespace nestglow::files {

// Owns an open file descriptor and closes it when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&&) = delete;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false when the close reported a failure.
  bool close();

 private:
  int fd_;
};

// Writes all of `bytes`, going on after interruptions; false on a failed write.
bool write_all(int fd, std::string_view bytes);

// A new, empty hidden file in the folder `directory` under a random name starting with
// `prefix` and ending in ".part", created without following links and never replacing
// a file; `file` is invalid when none could be made.
struct TemporaryFile {
  Descriptor file;
  std::string name;
};
TemporaryFile create_temporary(int directory, std::string_view prefix);

}  // namespace nestglow::files
