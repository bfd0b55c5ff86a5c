#pragma once

#include <type_traits>
#include <utility>

namespace gfx {

/// Puts a piece of the device's state back when the scope ends. The piece may be one field or a whole group.
///
///   gfx::Scoped cull(state.cull, gfx::Cull::None);  // saves and sets
///   gfx::Scoped fog(state.fog);                     // only saves
template <class T>
class [[nodiscard]] Scoped {
 public:
  explicit Scoped(T& piece) : piece_(piece), saved_(piece) {}
  Scoped(T& piece, std::type_identity_t<T> value) : piece_(piece), saved_(std::exchange(piece, std::move(value))) {}
  ~Scoped() { piece_ = std::move(saved_); }

  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

  const T& saved() const { return saved_; }

 private:
  T& piece_;
  T saved_;
};

}  // namespace gfx
