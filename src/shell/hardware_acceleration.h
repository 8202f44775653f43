#pragma once

#include <string_view>

namespace nestglow::shell {

// Whether the web view composites its page with OpenGL.
enum class Compositing { gpu, software };

// What the user asked for in NESTGLOW_HARDWARE_ACCELERATION: "always", "never"
// or "auto" (also when unset). Any other value is treated as "auto".
enum class AccelerationChoice { automatic, always, never };

AccelerationChoice parse_acceleration_choice(const char* value);

// What this machine offers: whether a GPU render node exists (/dev/dri/renderD*)
// and whether Mesa was told to render in software (LIBGL_ALWAYS_SOFTWARE, or
// GALLIUM_DRIVER naming one of its software rasterisers).
struct GraphicsEnvironment {
  bool has_render_node = false;
  const char* libgl_always_software = nullptr;
  const char* gallium_driver = nullptr;
};

// The user's choice wins; otherwise compositing uses the GPU only when OpenGL
// would run on one. Without a render node Mesa falls back to llvmpipe or
// softpipe, and compositing through software OpenGL costs seconds of CPU before
// the first picture and far more memory than drawing without it.
Compositing choose_compositing(AccelerationChoice choice, const GraphicsEnvironment& environment);

}  // namespace nestglow::shell
