#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "vlib/thread/critical_section.h"

namespace velmo::graphic {

/// A texture that is made when it is first needed.
class texture_t {
 public:
  virtual ~texture_t() = default;
  virtual void load() = 0;
};

/// One that comes from an image file, and is shared with other loads of that file. Any thread may use it.
class file_texture_t final : public texture_t {
 public:
  /// The levels count only while the setting `MipMap` is on.
  file_texture_t(std::string path, int32_t mip_levels) : path_(std::move(path)), mip_levels_(mip_levels) {}

  /// Only the first call does anything, even when it fails.
  void load() override;

  /// Null until a load has succeeded.
  D3DTexture* texture() const;

 private:
  std::string path_;
  int32_t mip_levels_;
  bool tried_ = false;
  Ref<D3DTexture> texture_;
  mutable critical_section_t section_;
};

}  // namespace velmo::graphic
