#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/program_registry.h"

namespace nestglow::shell {
namespace {

using test_support::program_registry;

// Registered only when the program runs with --automation, for the tests.
const std::set<std::string, std::less<>> kTestOnly = {"automation_emit_event"};

TEST(Permissions, MainWindowGrants) {
  const RequestRegistry registry = program_registry(false);
  const RequestRegistry automated = program_registry(true);
  const struct {
    const char* request;
    std::optional<Permission> expected;
  } cases[] = {
      {"discover_obsidian_vaults", Permission::Allowed},
      {"window_center", Permission::Allowed},
      {"window_maximize", Permission::Allowed},
      {"window_unmaximize", Permission::Allowed},
      {"window_set_fullscreen", Permission::Allowed},
      {"window_set_size", Permission::Allowed},
      {"window_title", Permission::Allowed},
      {"window_inner_size", Permission::Allowed},
      {"window_outer_size", Permission::Allowed},
      {"window_inner_position", Permission::Allowed},
      {"window_outer_position", Permission::Allowed},
      {"window_is_maximized", Permission::Allowed},
      {"window_is_fullscreen", Permission::Allowed},
      {"window_is_minimized", Permission::Allowed},
      {"window_is_visible", Permission::Allowed},
      {"window_is_decorated", Permission::Allowed},
      {"window_is_resizable", Permission::Allowed},
      {"window_scale_factor", Permission::Allowed},
      {"window_theme", Permission::Allowed},
      {"updater_check", Permission::Allowed},
      {"updater_download", Permission::Allowed},
      {"updater_download_and_install", Permission::Allowed},
      {"updater_install", Permission::Allowed},
      {"updater_policy", Permission::Allowed},
      {"process_restart", Permission::Allowed},
      {"process_exit", Permission::Allowed},
      {"open_external", Permission::Allowed},
      {"clipboard_write_text", Permission::Allowed},
      {"save_download", Permission::Allowed},
      {"choose_folder_name", Permission::Allowed},
      {"locker_choose_folder", Permission::Allowed},
      {"locker_import_files", Permission::Allowed},
      {"locker_download", Permission::Allowed},
      {"list_applications", Permission::Allowed},
      {"launch_application", Permission::Allowed},
      {"choose_tile_folder", Permission::Allowed},
      {"open_folder", Permission::Allowed},
      {"window_set_title", Permission::Refused},
      {"window_set_position", Permission::Refused},
      {"window_minimize", Permission::Refused},
      {"window_close", Permission::Refused},
      {"window_destroy", std::nullopt},
      {"Window_Title", std::nullopt},
      {"", std::nullopt},
      {"eval", std::nullopt},
      {"automation_emit_event", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry.permission_for("main", c.request), c.expected) << c.request;
    const auto under_automation = kTestOnly.contains(c.request) ? Permission::Allowed : c.expected;
    EXPECT_EQ(automated.permission_for("main", c.request), under_automation) << c.request << " under automation";
  }
}

TEST(Permissions, OtherWindowsMayOnlyDiscoverVaults) {
  const RequestRegistry registry = program_registry(true);
  EXPECT_EQ(registry.permission_for("other", "discover_obsidian_vaults"), Permission::Allowed);
  for (const char* request :
       {"window_title", "window_set_size", "process_exit", "automation_emit_event", "updater_check", "updater_policy",
        "open_external", "clipboard_write_text", "save_download", "choose_folder_name", "locker_choose_folder",
        "locker_import_files", "locker_download", "list_applications", "launch_application", "choose_tile_folder",
        "open_folder"}) {
    EXPECT_EQ(registry.permission_for("other", request), Permission::Refused) << request;
  }
  EXPECT_EQ(registry.permission_for("other", "window_destroy"), std::nullopt);
}

}  // namespace
}  // namespace nestglow::shell
