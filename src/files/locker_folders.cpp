#include "files/locker_folders.h"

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

std::string LockerFolders::hold(Descriptor folder) {
  handle_ = random_handle();
  folder_ = std::make_shared<const Descriptor>(std::move(folder));
  return handle_;
}

std::shared_ptr<const Descriptor> LockerFolders::find(std::string_view handle) const {
  if (!folder_ || handle.empty() || handle != handle_) return nullptr;
  return folder_;
}

}  // namespace nestglow::files
