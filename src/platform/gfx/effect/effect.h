#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/shader_pass.h"
#include "platform/gfx/state.h"
#include "platform/gfx/texture.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/result.h"

namespace gfx::effect {

/// A Direct3D 9 effect at work: the values of its parameters, and its techniques run on a device's state as D3DX
/// runs them.
///
///   effect.set_float("Smooth", 0.25f);
///   effect.set_technique("universal");
///   effect.begin(device.state(), &passes);
///   effect.begin_pass(0);
///   device.draw(...);
///   effect.end_pass();
///   effect.end();
///
/// `begin` saves what the technique's passes assign; `begin_pass` assigns it and puts the pass's shaders in the state
/// with their constants; `end` puts back what was saved. A value set during a pass reaches the draws at
/// `commit_changes`. Parameters are named as D3DX names them: "Name", "Name[2]", "Name.Member".
class Effect {
 public:
  explicit Effect(std::shared_ptr<const Description> description);

  const Description& description() const { return *description_; }
  const std::shared_ptr<const Description>& shared_description() const { return description_; }

  /// -1 when there is none.
  int technique_index(std::string_view name) const;
  /// `InvalidCall`, and no change, when there is no such technique.
  platform::Result set_technique(int index);
  platform::Result set_technique(std::string_view name);
  int technique() const { return technique_; }

  std::optional<ParameterReference> parameter(std::string_view name) const;

  /// Each answers `InvalidCall`, and changes nothing, when there is no such parameter or it holds no such value.
  platform::Result set_float(std::string_view name, float value);
  platform::Result set_int(std::string_view name, int32_t value);
  platform::Result set_bool(std::string_view name, bool value);
  platform::Result set_vector(std::string_view name, const math::Vector4& value);
  /// A column-major parameter keeps the transpose, so that its shader sees the matrix as given.
  platform::Result set_matrix(std::string_view name, const math::Matrix& value);
  platform::Result set_texture(std::string_view name, TexturePtr texture);
  /// Copies bytes into a parameter's value as they come, as far as it reaches.
  platform::Result set_value(std::string_view name, platform::ByteView bytes);

  /// The words of a top-level parameter as they stand.
  const std::vector<uint32_t>& words(int parameter) const { return words_.at(parameter); }
  TexturePtr texture(int parameter, uint32_t element = 0) const;
  /// Whether any parameter holds the texture, so that a shader of the effect may read it.
  bool holds(const Texture& texture) const;

  /// `InvalidCall` without a technique or while it has begun.
  platform::Result begin(State& state, uint32_t* passes = nullptr);
  platform::Result begin_pass(uint32_t pass);
  platform::Result commit_changes();
  platform::Result end_pass();
  /// Ends the pass, if any, too.
  platform::Result end();
  bool has_begun() const { return state_ != nullptr; }

 private:
  struct Slot;
  /// What assignments of a pass hold while it runs: shader constants given by state.
  struct GivenConstant {
    ShaderStage stage;
    ConstantFile file;
    uint32_t first;
    std::vector<uint32_t> words;
    bool floats;
    uint32_t pass;  ///< That assigned it.
  };

  std::optional<Slot> find(std::string_view name) const;
  std::optional<Slot> slot_of(const ParameterReference& reference) const;
  platform::Result store(std::string_view name, const auto& write);

  void assign(const StateAssignment& assignment);
  /// The element that the choice's expression gives now, towards zero; a negative one lies far past the end.
  uint32_t chosen_element(const ShaderChoice& choice) const;
  /// On the device's sampler of that number, as Direct3D numbers them.
  void assign_sampler(const Parameter& sampler, uint32_t element, uint32_t number);
  void assign_bound_samplers();
  void commit_constants();
  std::shared_ptr<const ShaderConstants> constants_of(int shader, ShaderStage stage) const;
  void add_given_constants(ShaderConstants& constants, const Shader& shader, ShaderStage stage,
                           bool of_this_pass) const;
  void touch(const StateAssignment& assignment);

  std::shared_ptr<const Description> description_;
  std::vector<std::vector<uint32_t>> words_;
  std::vector<std::vector<TexturePtr>> textures_;
  int technique_ = -1;

  State* state_ = nullptr;
  State saved_;
  std::optional<uint32_t> pass_;
  int vertex_shader_ = -1;
  int pixel_shader_ = -1;
  std::vector<GivenConstant> given_constants_;
  std::vector<StateAssignment> touched_;
};

}  // namespace gfx::effect
