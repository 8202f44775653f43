#include "files/downloads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/download_name.h"
#include "files/file_io.h"

namespace nestglow::files {

namespace {

constexpr std::string_view kNotSaved = "The File Could Not Be Saved In Downloads.";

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

  TemporaryFile temporary = create_temporary(directory.get(), ".nestglow-download-");
  if (!temporary.file.valid()) return failure(kNotSaved);
  Descriptor& file = temporary.file;
  const auto drop_temporary = [&] { ::unlinkat(directory.get(), temporary.name.c_str(), 0); };
  if (!write_all(file.get(), text) || ::fsync(file.get()) != 0 || !file.close()) {
    drop_temporary();
    return failure(kNotSaved);
  }

  const std::string name = confine_file_name(proposed_name);
  auto placed = place_without_replacing(directory.get(), temporary.name,
                                        [&name](int number) { return numbered_name(name, number); });
  if (!placed) {
    drop_temporary();
    return failure(kNotSaved);
  }
  ::fsync(directory.get());
  return SavedDownload{std::move(*placed), std::nullopt};
}

}  // namespace nestglow::files
