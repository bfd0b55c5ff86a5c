#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/gl/object.h"
#include "platform/gfx/gl/program.h"
#include "platform/gfx/gl/shader_key.h"

namespace gfx::gl {

/// Builds each program when a draw first needs it, and keeps it for the life of the device.
class Programs {
 public:
  explicit Programs(std::shared_ptr<Bin> bin);

  /// Puts the program for a draw in use. Null when it cannot be built. `unit_w` as for `ShaderKey::of`.
  Program* use(const State& state, const VertexLayout& layout, bool unit_w);

  /// Links each pair of shaders that a pass of a Direct3D 9 effect may set once, for a trial; the messages of the first
  /// that fails. The programs that draws use are linked when they first need them.
  std::string prepare_effect(const std::shared_ptr<const effect::Description>& effect);

 private:
  using Variants = std::unordered_map<ShaderKey, Program, ShaderKey::Hash>;

  Program& find(const State& state, const VertexLayout& layout, bool unit_w = false);
  Program& find_effect(const State& state, const VertexLayout& layout, bool unit_w);

  /// The shaders of a Direct3D 9 effect's pass, by its description and their indices. The description is held so
  /// that no other can come to lie at its address.
  struct ShaderFamily {
    std::shared_ptr<const effect::Description> effect;
    Variants variants;
  };
  using ShaderPair = std::tuple<const effect::Description*, int, int>;

  std::shared_ptr<Bin> bin_;
  Variants fixed_function_;
  std::map<ShaderPair, ShaderFamily> shader_families_;
  const Program* in_use_ = nullptr;
};

}  // namespace gfx::gl
