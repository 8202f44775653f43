#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/file_io.h"

namespace nestglow::files {

// The one Music Locker folder the user chose in this run, held open so that
// every write is made relative to it; the page knows it only by an opaque
// handle id. Used on the event loop's thread; a write under way keeps its
// folder open through its own reference even after another folder is chosen.
class LockerFolders {
 public:
  // Holds `folder` (an open folder) in place of the one held before and
  // answers its new handle id.
  std::string hold(Descriptor folder);

  // The folder held under `handle`, or nothing.
  std::shared_ptr<const Descriptor> find(std::string_view handle) const;

 private:
  std::string handle_;
  std::shared_ptr<const Descriptor> folder_;
};

}  // namespace nestglow::files
