#include "shell/gtk/web_view_tuning.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "shell/hardware_acceleration.h"

namespace nestglow::shell {

namespace {

bool has_render_node() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

Compositing compositing_for_this_machine() {
  const GraphicsEnvironment environment{has_render_node(), std::getenv("LIBGL_ALWAYS_SOFTWARE"),
                                        std::getenv("GALLIUM_DRIVER")};
  return choose_compositing(parse_acceleration_choice(std::getenv("NESTGLOW_HARDWARE_ACCELERATION")), environment);
}

}  // namespace

WebKitWebContext* new_tuned_web_context(WebKitWebsiteDataManager* data_manager) {
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

void tune_web_view_settings(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(settings, compositing_for_this_machine() == Compositing::gpu
                                                                 ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                                 : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace nestglow::shell
