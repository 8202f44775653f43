#include "files/folder_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "files/file_io.h"
#include "files/locker_name.h"

namespace nestglow::files {

std::optional<std::uint64_t> write_in_folder(int folder, std::string_view name, const ContentSource& source) {
  if (!is_plain_name(name)) return std::nullopt;
  TemporaryFile temporary = create_temporary(folder, ".nestglow-locker-");
  if (!temporary.file.valid()) return std::nullopt;

  std::uint64_t size = 0;
  const bool filled = source([&](std::string_view chunk) {
    if (!write_all(temporary.file.get(), chunk)) return false;
    size += chunk.size();
    return true;
  });
  const std::string final_name(name);
  if (!filled || ::fsync(temporary.file.get()) != 0 || !temporary.file.close() ||
      ::renameat(folder, temporary.name.c_str(), folder, final_name.c_str()) != 0) {
    ::unlinkat(folder, temporary.name.c_str(), 0);
    return std::nullopt;
  }
  ::fsync(folder);
  return size;
}

}  // namespace nestglow::files
