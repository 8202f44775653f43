#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_io.h"
#include "files/folder_writer.h"

namespace nestglow::files {

// The one Music Locker folder the user chose in this run, held open so that
// every write is made relative to it; the page knows it only by an opaque
// handle id. Used on the event loop's thread; a write under way keeps its
// folder open through its own reference even after another folder is chosen.
class LockerFolders {
 public:
  LockerFolders() = default;
  LockerFolders(const LockerFolders&) = delete;
  LockerFolders& operator=(const LockerFolders&) = delete;
  // The run is over: the temporary files of writes still under way, in every
  // folder held in this run, are removed.
  ~LockerFolders();

  // Holds `folder` (an open folder) in place of the one held before, removes
  // the temporary files an earlier run left in it, and answers its new handle id.
  std::string hold(Descriptor folder);

  // The folder held under `handle`, or nothing.
  std::shared_ptr<WritableFolder> find(std::string_view handle) const;

 private:
  std::string handle_;
  std::shared_ptr<WritableFolder> folder_;
  // Every folder held in this run that a write may still be using.
  std::vector<std::weak_ptr<WritableFolder>> held_;
};

}  // namespace nestglow::files
