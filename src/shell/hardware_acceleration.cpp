#include "shell/hardware_acceleration.h"

#include <string_view>

namespace nestglow::shell {

namespace {

bool is_set(const char* flag) {
  return flag != nullptr && *flag != '\0' && std::string_view(flag) != "0" && std::string_view(flag) != "false";
}

bool is_software_driver(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name == "llvmpipe" || name == "softpipe" || name == "swrast";
}

}  // namespace

AccelerationChoice parse_acceleration_choice(const char* value) {
  if (value == nullptr) return AccelerationChoice::automatic;
  const std::string_view text(value);
  if (text == "always") return AccelerationChoice::always;
  if (text == "never") return AccelerationChoice::never;
  return AccelerationChoice::automatic;
}

Compositing choose_compositing(AccelerationChoice choice, const GraphicsEnvironment& environment) {
  switch (choice) {
    case AccelerationChoice::always:
      return Compositing::gpu;
    case AccelerationChoice::never:
      return Compositing::software;
    case AccelerationChoice::automatic:
      break;
  }
  const bool software_gl = !environment.has_render_node || is_set(environment.libgl_always_software) ||
                           is_software_driver(environment.gallium_driver);
  return software_gl ? Compositing::software : Compositing::gpu;
}

}  // namespace nestglow::shell
