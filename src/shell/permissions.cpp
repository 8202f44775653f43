#include "shell/permissions.h"

#include <array>

namespace nestglow::shell {

namespace {

struct Grant {
  std::string_view request;
  Permission main_window;
  bool every_window;
};

constexpr auto A = Permission::Allowed;
constexpr auto R = Permission::Refused;

constexpr std::array kGrants{
    Grant{"discover_obsidian_vaults", A, true},

    Grant{"window_center", A, false},
    Grant{"window_maximize", A, false},
    Grant{"window_unmaximize", A, false},
    Grant{"window_set_fullscreen", A, false},
    Grant{"window_set_size", A, false},

    Grant{"window_title", A, false},
    Grant{"window_inner_size", A, false},
    Grant{"window_outer_size", A, false},
    Grant{"window_inner_position", A, false},
    Grant{"window_outer_position", A, false},
    Grant{"window_is_maximized", A, false},
    Grant{"window_is_fullscreen", A, false},
    Grant{"window_is_minimized", A, false},
    Grant{"window_is_visible", A, false},
    Grant{"window_is_decorated", A, false},
    Grant{"window_is_resizable", A, false},
    Grant{"window_scale_factor", A, false},
    Grant{"window_theme", A, false},

    Grant{"window_set_title", R, false},
    Grant{"window_set_position", R, false},
    Grant{"window_minimize", R, false},
    Grant{"window_close", R, false},

    Grant{"updater_check", A, false},
    Grant{"updater_download", A, false},
    Grant{"updater_download_and_install", A, false},
    Grant{"updater_install", A, false},

    Grant{"process_restart", A, false},
    Grant{"process_exit", A, false},
};

}  // namespace

std::optional<Permission> permission_for(std::string_view window_label, std::string_view request) {
  for (const auto& grant : kGrants) {
    if (grant.request != request) continue;
    if (grant.every_window) return Permission::Allowed;
    return window_label == kMainWindow ? grant.main_window : Permission::Refused;
  }
  return std::nullopt;
}

}  // namespace nestglow::shell
