#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "files/file_io.h"

namespace nestglow::files {

// Takes the next piece of a file's content; false stops the write.
using ChunkSink = std::function<bool(std::string_view chunk)>;

// Hands a file's content, piece by piece, to the sink; false when the content
// could not be had in full (the file is then not written).
using ContentSource = std::function<bool(const ChunkSink& sink)>;

// A file this program wrote into a folder: the name it got, its size, and
// which file it is (its inode, whose number a later file may get again, with
// the times it was last changed), so that only that very file is ever removed
// again.
struct WrittenFile {
  std::string name;
  std::uint64_t size = 0;
  struct stat identity {};
};

// A folder held open that files are written into, straight inside it and
// never beside or through a link. It knows the temporary files of the writes
// under way in it. Safe to use from several threads at once.
class WritableFolder {
 public:
  explicit WritableFolder(Descriptor folder) : folder_(std::move(folder)) {}

  int fd() const { return folder_.get(); }

  // Writes a new file named `name`: the content goes into a new hidden
  // temporary file (created without following links, locked while it is
  // written), is flushed to disk and then takes `name`, or, when an entry of
  // that name exists (a user's file, a link, a folder, or a file another write
  // finished first), the first free "{stem} (1){extension}", ...; nothing is
  // ever replaced. A name that is not one plain entry name is refused. Answers
  // the file written, or nothing, and then no file and no temporary file stays.
  std::optional<WrittenFile> write(std::string_view name, const ContentSource& source);

  // Removes a file `write` made, unless its name no longer names that file.
  void remove(const WrittenFile& file) const;

  // Removes the temporary files an earlier run left behind (a run that was
  // killed): regular files whose names have exactly the form this program
  // gives them, and that no write under way holds locked.
  void remove_stale_temporaries() const;

  // The program is ending: removes the temporary files of writes still under
  // way, and every later write fails without leaving one.
  void end_writes();

 private:
  // Records a temporary file; false once the writes have ended.
  bool track(const std::string& name);
  void untrack(const std::string& name);

  Descriptor folder_;
  std::mutex mutex_;
  std::set<std::string> temporaries_;
  bool ended_ = false;
};

}  // namespace nestglow::files
