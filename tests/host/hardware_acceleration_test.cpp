/*
 * Tests the compositing decision. parse_acceleration_choice reads the user's setting: the exact
 * lowercase words auto, always and never are recognised, and anything else, empty or unset means
 * automatic. choose_compositing then combines that choice with a GraphicsEnvironment holding
 * render-node presence, libgl_always_software and gallium_driver.
 */
#include <gtest/gtest.h>

#include "shell/hardware_acceleration.h"

namespace nestglow::shell {
namespace {

// Streaming a null char pointer is undefined, so absent values print as (unset) in failure
// messages.
const char* shown(const char* value) { return value != nullptr ? value : "(unset)"; }

TEST(HardwareAcceleration, TheUsersChoiceIsReadFromItsThreeWords) {
  const struct {
    const char* value;
    AccelerationChoice choice;
  } cases[] = {
      {nullptr, AccelerationChoice::automatic}, {"auto", AccelerationChoice::automatic},
      {"always", AccelerationChoice::always},   {"never", AccelerationChoice::never},
      {"", AccelerationChoice::automatic},      {"Always", AccelerationChoice::automatic},
      {"on", AccelerationChoice::automatic},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_acceleration_choice(c.value), c.choice) << shown(c.value);
  }
}

TEST(HardwareAcceleration, AutomaticChoiceUsesTheGpuOnlyWhenOpenGlRunsOnOne) {
  // In these cases automatic picks the GPU with a render node, libgl_always_software unset, empty
  // or "0", and a gallium_driver other than llvmpipe or softpipe; "1" and "true" both give
  // software.
  const struct {
    GraphicsEnvironment environment;
    Compositing compositing;
  } cases[] = {
      {{true, nullptr, nullptr}, Compositing::gpu},
      {{false, nullptr, nullptr}, Compositing::software},
      {{true, "1", nullptr}, Compositing::software},
      {{true, "true", nullptr}, Compositing::software},
      {{true, "0", nullptr}, Compositing::gpu},
      {{true, "", nullptr}, Compositing::gpu},
      {{true, nullptr, "llvmpipe"}, Compositing::software},
      {{true, nullptr, "softpipe"}, Compositing::software},
      {{true, nullptr, "iris"}, Compositing::gpu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_compositing(AccelerationChoice::automatic, c.environment), c.compositing)
        << c.environment.has_render_node << ' ' << shown(c.environment.libgl_always_software) << ' '
        << shown(c.environment.gallium_driver);
  }
}

TEST(HardwareAcceleration, TheUsersChoiceOverridesWhatTheMachineOffers) {
  const GraphicsEnvironment without_gpu{false, "1", "llvmpipe"};
  // always and never win even against an environment that points the other way.
  const GraphicsEnvironment with_gpu{true, nullptr, nullptr};
  EXPECT_EQ(choose_compositing(AccelerationChoice::always, without_gpu), Compositing::gpu);
  EXPECT_EQ(choose_compositing(AccelerationChoice::never, with_gpu), Compositing::software);
}

}  // namespace
}  // namespace nestglow::shell
