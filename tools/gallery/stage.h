#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "platform/gfx/headless_display.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/host/virtual_clock.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

namespace gallery {

/// The devices of a game without a window, and a scene that draws the effect passes as a battle does.
class Stage {
 public:
  /// Throws when there is no graphics device.
  Stage(const std::filesystem::path& game, math::Size size);
  ~Stage();

  void aim_camera(float distance);

  platform::Image draw(bool with_effects);

  /// The picture last drawn, with a caption.
  platform::Image captioned(std::string_view text);

  /// What has been logged since the last call.
  std::string take_log();

 private:
  platform::VirtualClock clock_;
  platform::ClockInUse clock_in_use_{clock_};
  platform::HeadlessHost host_;
  platform::HostInUse host_in_use_{host_};
  std::filesystem::path user_folder_;
  std::unique_ptr<gfx::HeadlessDisplay> display_;
  Ref<D3DFont> font_;
  size_t log_taken_ = 0;
};

}  // namespace gallery
