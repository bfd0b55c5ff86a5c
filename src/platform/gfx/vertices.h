#pragma once

#include <cstdint>

#include "platform/gfx/vertex_layout.h"
#include "platform/image/argb.h"
#include "platform/math/vector.h"

/// The usual vertices. Pixel centres lie on whole screen coordinates, so a quad that shows a texture pixel for pixel
/// has its corners at -0.5.
namespace gfx {

struct ScreenColorVertex {
  float x = 0, y = 0, z = 0, rhw = 1;
  uint32_t color = argb::white;

  static constexpr auto layout = VertexLayout::of(Attribute::ScreenPosition, Attribute::Diffuse);
};

struct ScreenVertex {
  float x = 0, y = 0, z = 0, rhw = 1;
  uint32_t color = argb::white;
  float u = 0, v = 0;

  static constexpr auto layout = VertexLayout::of(Attribute::ScreenPosition, Attribute::Diffuse, Attribute::TexCoord0);
};

/// With a second pair of texture coordinates.
struct ScreenVertex2 {
  float x = 0, y = 0, z = 0, rhw = 1;
  uint32_t color = argb::white;
  float u = 0, v = 0;
  float u2 = 0, v2 = 0;

  static constexpr auto layout =
      VertexLayout::of(Attribute::ScreenPosition, Attribute::Diffuse, Attribute::TexCoord0, Attribute::TexCoord1);
};

/// The specular alpha is the fog factor.
struct ScreenFogVertex {
  float x = 0, y = 0, z = 0, rhw = 1;
  uint32_t color = argb::white;
  uint32_t specular = 0;
  float u = 0, v = 0;

  static constexpr auto layout =
      VertexLayout::of(Attribute::ScreenPosition, Attribute::Diffuse, Attribute::Specular, Attribute::TexCoord0);
};

struct WorldVertex {
  math::Vector3 position;
  uint32_t color = argb::white;
  float u = 0, v = 0;

  static constexpr auto layout = VertexLayout::of(Attribute::Position, Attribute::Diffuse, Attribute::TexCoord0);
};

struct WorldSpecularVertex {
  math::Vector3 position;
  uint32_t color = argb::white;
  uint32_t specular = 0;
  float u = 0, v = 0;

  static constexpr auto layout =
      VertexLayout::of(Attribute::Position, Attribute::Diffuse, Attribute::Specular, Attribute::TexCoord0);
};

struct LitVertex {
  math::Vector3 position;
  math::Vector3 normal;
  float u = 0, v = 0;

  static constexpr auto layout = VertexLayout::of(Attribute::Position, Attribute::Normal, Attribute::TexCoord0);
};

}  // namespace gfx
