#include "base/screen/screen.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/math/convert.h"

void SetScreenSize(math::Size size) {
  ScreenWidth = size.width;
  ScreenHeight = size.height;
  ScreenScale = std::min(double(size.height) / VirtualScreenHeight, double(size.width) / VirtualScreenWidth);
  const math::Size fitted{math::truncate(VirtualScreenWidth * ScreenScale),
                          math::truncate(VirtualScreenHeight * ScreenScale)};
  VirtualScreenRect = math::Rect::at({(size.width - fitted.width) / 2, (size.height - fitted.height) / 2}, fitted);
  MessageFontHeight = math::truncate(unscaled_message_font_height * ScreenScale);
}

std::vector<math::Rect> Monitors() {
  std::vector<math::Rect> monitors = platform::host().monitors();
  if (monitors.empty()) monitors.push_back({0, 0, VirtualScreenWidth, VirtualScreenHeight});
  return monitors;
}
