#include "shell/loop_release.h"

#include <glib.h>

#include <utility>

namespace nestglow::shell {

LoopRelease::LoopRelease(std::function<void()> release)
    : loop_thread_(std::this_thread::get_id()), release_(std::move(release)) {}

LoopRelease::~LoopRelease() {
  if (!release_) return;
  if (std::this_thread::get_id() == loop_thread_) {
    release_();
    return;
  }
  using Release = std::function<void()>;
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<Release*>(data))();
        return G_SOURCE_REMOVE;
      },
      new Release(std::move(release_)), [](gpointer data) { delete static_cast<Release*>(data); });
}

}  // namespace nestglow::shell
