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

  /// Compiles each shader of the passes of a Direct3D 9 effect once, on its own; the messages of the first that fails.
  /// The programs are linked when draws first need them.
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
