#include "shell/gtk/web_view_tuning.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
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
  WebKitWebContext* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager, nullptr));
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

void tune_web_view_settings(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(settings, compositing_for_this_machine() == Compositing::gpu
                                                                 ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                                 : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_page_cache(settings, FALSE);
}

}  // namespace nestglow::shell
