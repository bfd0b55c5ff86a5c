/*
 * Points a unit at a texture and at a sampler object that holds the filtering and addressing.
 * bind() first reduces the requested sampler to what the texture and the driver can use, then
 * sampler_name() finds an equal one made earlier or creates and configures it. A sampler object is
 * configured just once, so known_samplers_ grows with the number of distinct settings. textures_
 * and samplers_ remember the names bound per unit, and hold true only while nothing else binds to
 * those units.
 */
#include "platform/gfx/gl/texture_units.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/gfx/color.h"

namespace gfx::gl {
namespace {

// Relies on the order of the enumerators: Linear and those after it count as smooth.
bool is_smooth(Filter filter) { return filter >= Filter::Linear; }

GLint min_filter(const Sampler& sampler) {
  const bool smooth = is_smooth(sampler.min_filter);
  if (sampler.mip_filter == Filter::None) return smooth ? GL_LINEAR : GL_NEAREST;
  if (sampler.mip_filter == Filter::Point) return smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLint wrap_mode(Address address) {
  switch (address) {
    case Address::Mirror: return GL_MIRRORED_REPEAT;
    case Address::Clamp: return GL_CLAMP_TO_EDGE;
    case Address::Border: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

void configure(GLuint name, const Sampler& sampler) {
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, min_filter(sampler));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, is_smooth(sampler.mag_filter) ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, wrap_mode(sampler.address_u));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, wrap_mode(sampler.address_v));
  const Color border = Color::from_argb(sampler.border_color);
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, std::array{border.r, border.g, border.b, border.a}.data());
  // At 1, OpenGL's default of no anisotropy stays and the extension's parameter is left alone.
  if (sampler.max_anisotropy > 1) glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, sampler.max_anisotropy);
}

}  // namespace

TextureUnits::TextureUnits(std::shared_ptr<Bin> bin, int max_anisotropy)
    : bin_(std::move(bin)), max_anisotropy_(max_anisotropy) {}

void TextureUnits::bind(int unit, const Texture& texture, uint32_t name, Sampler sampler) {
  const TextureDescription& description = texture.description();
  // The unit must be below transfer_unit, the length of both arrays.
  if (std::exchange(textures_[unit], name) != name) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(description.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
  }

  // These changes come before the lookup, so that requests which differ only in settings without
  // effect share one sampler object: with a single level, Point and Linear mip filters both become
  // None.
  if (description.levels == 1) sampler.mip_filter = Filter::None;
  if (description.cube) sampler.set_address(Address::Clamp);
  const bool anisotropic = sampler.min_filter == Filter::Anisotropic;
  sampler.max_anisotropy = anisotropic ? std::min<uint32_t>(sampler.max_anisotropy, max_anisotropy_) : 1;
  const uint32_t object = sampler_name(sampler);
  if (std::exchange(samplers_[unit], object) != object) glBindSampler(unit, object);
}

uint32_t TextureUnits::sampler_name(const Sampler& sampler) {
  for (const auto& [known, object] : known_samplers_) {
    if (known == sampler) return object.name();
  }
  const GLuint name = known_samplers_.emplace_back(sampler, Object(bin_, Kind::Sampler)).second.name();
  configure(name, sampler);
  return name;
}

}  // namespace gfx::gl
