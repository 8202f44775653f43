#include "files/locker_folders.h"

#include <algorithm>
#include <random>

namespace nestglow::files {

namespace {

std::string random_handle() {
  std::random_device random;
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string handle = "locker-";
  for (int i = 0; i < 32; ++i) handle.push_back(kDigits[random() % kDigits.size()]);
  return handle;
}

}  // namespace

LockerFolders::~LockerFolders() {
  for (const auto& held : held_) {
    if (const auto folder = held.lock()) folder->end_writes();
  }
}

std::string LockerFolders::hold(Descriptor folder) {
  handle_ = random_handle();
  folder_ = std::make_shared<WritableFolder>(std::move(folder));
  folder_->remove_stale_temporaries();
  std::erase_if(held_, [](const auto& held) { return held.expired(); });
  held_.push_back(folder_);
  return handle_;
}

std::shared_ptr<WritableFolder> LockerFolders::find(std::string_view handle) const {
  if (!folder_ || handle.empty() || handle != handle_) return nullptr;
  return folder_;
}

}  // namespace nestglow::files
