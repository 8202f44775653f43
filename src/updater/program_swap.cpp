#include "updater/program_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "files/descriptor.h"

namespace nestglow::updater {

namespace {

constexpr std::size_t kTarBlock = 512;
constexpr std::size_t kPiece = std::size_t{1} << 16;
constexpr std::string_view kElfMagic =
    "\x7f"
    "ELF";

// Up to `length` bytes of the file; fewer only at its end; nothing on a read error.
std::optional<std::size_t> read_some(int fd, char* data, std::size_t length) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::read(fd, data + got, length - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// The unpacked bytes of a gzip file, read on demand; it fails once more than `max_unpacked` bytes
// have come out, and knows whether the compressed stream ended properly.
class GzipStream {
 public:
  GzipStream(int fd, std::size_t max_unpacked) : fd_(fd), max_unpacked_(max_unpacked), input_(kPiece) {
    initialised_ = inflateInit2(&stream_, 15 + 16) == Z_OK;
    ok_ = initialised_;
  }
  ~GzipStream() {
    if (initialised_) inflateEnd(&stream_);
  }
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // Fills `data` with exactly `length` unpacked bytes; false when the stream cannot give them.
  bool read(char* data, std::size_t length) {
    stream_.next_out = reinterpret_cast<Bytef*>(data);
    stream_.avail_out = static_cast<uInt>(length);
    while (ok_ && !ended_ && stream_.avail_out > 0) pump();
    return ok_ && stream_.avail_out == 0;
  }

  // Unpacks and drops the rest; true when the stream then ended properly within the cap.
  bool finish() {
    std::array<char, kPiece> piece{};
    while (ok_ && !ended_) {
      stream_.next_out = reinterpret_cast<Bytef*>(piece.data());
      stream_.avail_out = static_cast<uInt>(piece.size());
      pump();
    }
    return ok_;
  }

  // Unpacks and drops `length` bytes.
  bool skip(std::size_t length) {
    std::array<char, kPiece> piece{};
    while (length > 0) {
      const std::size_t step = std::min(length, piece.size());
      if (!read(piece.data(), step)) return false;
      length -= step;
    }
    return true;
  }

 private:
  // Reads more of the file when the stream has used what it had, and unpacks what fits.
  void pump() {
    if (stream_.avail_in == 0) {
      const auto got = read_some(fd_, input_.data(), input_.size());
      if (!got || *got == 0) {
        ok_ = false;
        return;
      }
      stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
      stream_.avail_in = static_cast<uInt>(*got);
    }
    const uLong before = stream_.total_out;
    const int status = inflate(&stream_, Z_NO_FLUSH);
    unpacked_ += stream_.total_out - before;
    if (unpacked_ > max_unpacked_ || (status != Z_OK && status != Z_STREAM_END)) ok_ = false;
    if (status == Z_STREAM_END) ended_ = true;
  }

  int fd_;
  std::size_t max_unpacked_;
  std::vector<char> input_;
  z_stream stream_{};
  std::size_t unpacked_ = 0;
  bool initialised_ = false;
  bool ok_ = false;
  bool ended_ = false;
};

std::string_view field(std::string_view header, std::size_t offset, std::size_t length) {
  std::string_view value = header.substr(offset, length);
  return value.substr(0, value.find('\0'));
}

std::optional<std::size_t> octal(std::string_view text) {
  std::size_t value = 0;
  bool any = false;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '7') return std::nullopt;
    value = value * 8 + static_cast<std::size_t>(c - '0');
    any = true;
  }
  return any ? std::optional(value) : std::nullopt;
}

std::size_t padded(std::size_t size) { return (size + kTarBlock - 1) / kTarBlock * kTarBlock; }

// Copies `size` unpacked bytes to `out`; they must begin like an ELF program.
bool copy_program(GzipStream& archive, std::size_t size, int out) {
  std::array<char, kPiece> piece{};
  bool first = true;
  while (size > 0) {
    const std::size_t step = std::min(size, piece.size());
    if (!archive.read(piece.data(), step)) return false;
    if (first && !std::string_view(piece.data(), step).starts_with(kElfMagic)) return false;
    first = false;
    if (!files::write_all(out, {piece.data(), step})) return false;
    size -= step;
  }
  return !first;
}

// Walks the tar archive in the gzip stream to the first regular file whose last path component is
// `name`, copies it to `out` and unpacks the rest of the stream.
bool program_from_tar_gz(int fd, std::string_view name, int out, std::size_t max_unpacked) {
  GzipStream archive(fd, max_unpacked);
  std::array<char, kTarBlock> block{};
  for (;;) {
    if (!archive.read(block.data(), block.size())) return false;
    const std::string_view header(block.data(), block.size());
    if (header.find_first_not_of('\0') == std::string_view::npos) return false;
    const auto size = octal(field(header, 124, 12));
    if (!size) return false;
    const char type = header[156];
    std::string path(field(header, 0, 100));
    if (field(header, 257, 5) == "ustar" && !field(header, 345, 155).empty()) {
      path = std::string(field(header, 345, 155)) + "/" + path;
    }
    const std::string_view base = std::string_view(path).substr(path.rfind('/') + 1);
    if ((type == '0' || type == '\0') && base == name) {
      return copy_program(archive, *size, out) && archive.skip(padded(*size) - *size) && archive.finish();
    }
    if (!archive.skip(padded(*size))) return false;
  }
}

bool copy_file(int fd, int out) {
  std::array<char, kPiece> piece{};
  for (;;) {
    const auto got = read_some(fd, piece.data(), piece.size());
    if (!got) return false;
    if (*got == 0) return true;
    if (!files::write_all(out, {piece.data(), *got})) return false;
  }
}

}  // namespace

bool write_program_from_download(const std::filesystem::path& download, std::string_view program_name, int out,
                                 std::size_t max_unpacked) {
  const files::Descriptor file(::open(download.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return false;
  std::array<char, 4> magic{};
  const auto got = read_some(file.get(), magic.data(), magic.size());
  if (!got || ::lseek(file.get(), 0, SEEK_SET) != 0) return false;
  const std::string_view start(magic.data(), *got);
  if (start == kElfMagic) return copy_file(file.get(), out);
  if (!start.starts_with("\x1f\x8b")) return false;
  return program_from_tar_gz(file.get(), program_name, out, max_unpacked);
}

std::optional<std::string> replace_program_file(const std::filesystem::path& program,
                                                const std::function<bool(int fd)>& write) {
  std::string temporary_name = program.filename().string();
  temporary_name.insert(0, 1, '.');
  temporary_name.append("-update-XXXXXX");
  std::string temporary = (program.parent_path() / temporary_name).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::string(kInstallFailed);
  const bool written = write(fd) && ::fchmod(fd, 0755) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), program.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return std::string(kInstallFailed);
  }
  return std::nullopt;
}

}  // namespace nestglow::updater
