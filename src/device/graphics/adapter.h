#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/format.h"
#include "platform/gfx/lighting.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/texture_stage.h"
#include "platform/math/rect.h"

// What `D3DApplication` knows of the graphics card and the monitor.

/// The numbers are those of the "DevType" setting. Every type draws alike.
enum class DeviceType : uint32_t { Hardware = 1, Reference = 2, Software = 3, NullReference = 4 };

struct ShaderVersion {
  int major = 0;
  int minor = 0;

  auto operator<=>(const ShaderVersion&) const = default;
};

/// What drawing code asks before it picks a technique. The defaults hold on every card that can run the game.
struct DeviceCaps {
  bool hardware_transform = true;
  ShaderVersion vertex_shader{3, 0};
  ShaderVersion pixel_shader{3, 0};
  int max_active_lights = gfx::light_count;
  int max_texture_size = gfx::max_texture_size;
  int max_anisotropy = 16;
  bool depth_format_choice = true;  ///< The program may choose the format of the depth buffer.

  // Texture stages.
  int blend_stages = gfx::stage_count;
  bool dot_product = true;
  bool multiply_add = true;
  bool lerp = true;
  bool stage_constant = true;
  bool temp_register = true;
};

struct AdapterIdentifier {
  std::string description;
  std::string driver;
  std::array<int, 4> driver_version{};
};

struct DisplayMode {
  math::Size size;
  gfx::Format format = gfx::Format::X8R8G8B8;
  int refresh_rate = 0;  ///< In hertz; 0 when it is not known.
};
