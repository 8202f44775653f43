/*
 * Carries out one install. It parses the signing key, creates a temporary download file beside the
 * program, downloads into it and verifies the file's minisign signature. It then extracts the
 * program into a second temporary file, which is renamed over the program. DownloadFile closes and
 * unlinks the download on every return, success or not.
 */
#include "updater/update_install.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "updater/https_fetch.h"
#include "updater/minisign.h"
#include "updater/program_swap.h"

namespace nestglow::updater {

namespace {

constexpr long kDownloadTimeoutMs = 10L * 60 * 1000;

// A fresh file beside the program the download is written to; removed again whatever happens.
class DownloadFile {
 public:
  // The name is a dot, the program's file name and a mkostemp suffix. path_ is set only when
  // creation succeeded, so the destructor never unlinks a name it did not create.
  explicit DownloadFile(const std::filesystem::path& program) {
    std::string temporary_name = program.filename().string();
    temporary_name.insert(0, 1, '.');
    temporary_name.append("-download-XXXXXX");
    std::string name = (program.parent_path() / temporary_name).string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) path_ = name;
  }
  ~DownloadFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace

std::optional<std::string> install_update(const PlatformEntry& entry, const InstallSource& source,
                                          const std::filesystem::path& program, DownloadProgress on_progress) {
  const auto key = parse_public_key(source.public_key);
  if (!key) return std::string(kInstallFailed);
  const DownloadFile download(program);
  if (download.fd() < 0) return std::string(kInstallFailed);
  const FetchAnswer answer = https_download(FetchRequest{entry.url, "application/octet-stream", kDownloadTimeoutMs,
                                                         kMaxDownloadBytes, source.ca_file, std::move(on_progress)},
                                            download.fd());
  // Nothing from the download is used until the status is 2xx and the signature verifies over the
  // whole file on disk.
  if (answer.error || answer.status < 200 || answer.status > 299) {
    return std::string(kInstallFailed);
  }
  if (verify_file_signature(*key, entry.signature, download.path()) != SignatureCheck::Verified) {
    return std::string(kInstallFailed);
  }
  // The archive member that is looked for has the same name as the running program's file.
  const std::string name = program.filename().string();
  return replace_program_file(program,
                              [&](int out) { return write_program_from_download(download.path(), name, out); });
}

}  // namespace nestglow::updater
