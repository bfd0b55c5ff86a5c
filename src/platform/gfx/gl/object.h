#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/// The OpenGL side of the device. Nothing outside platform/gfx needs it.
namespace gfx::gl {

enum class Kind : uint8_t { Texture, Buffer, Framebuffer, VertexArray, Sampler, Shader, Program };

/// Where the objects of one context go when their owners die, on whatever thread. The main thread empties it.
class Bin {
 public:
  void add(Kind kind, uint32_t name);

  /// Deletes what has gathered; true when there was something.
  bool empty_out();

 private:
  std::mutex mutex_;
  std::vector<std::pair<Kind, uint32_t>> names_;
};

/// Owns one OpenGL object. It may outlive its context, and die on any thread.
class Object {
 public:
  Object() = default;
  Object(std::shared_ptr<Bin> bin, Kind kind, uint32_t name) : bin_(std::move(bin)), kind_(kind), name_(name) {}
  /// Makes a new object of any kind but a shader.
  Object(std::shared_ptr<Bin> bin, Kind kind);
  Object(Object&& other) noexcept { swap(other); }
  Object& operator=(Object other) noexcept {
    swap(other);
    return *this;
  }
  ~Object() {
    if (bin_) bin_->add(kind_, name_);
  }

  uint32_t name() const { return name_; }
  bool belongs_to(const std::shared_ptr<Bin>& bin) const { return bin_ == bin; }

 private:
  void swap(Object& other) noexcept {
    std::swap(bin_, other.bin_);
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
  }

  std::shared_ptr<Bin> bin_;
  Kind kind_ = Kind::Texture;
  uint32_t name_ = 0;
};

}  // namespace gfx::gl
