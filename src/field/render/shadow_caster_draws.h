#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"

/// The draws of one walk over the shadow casters, kept until the next walk, so that a frame whose casters would draw
/// exactly what the last image holds keeps that image rather than drawing it again. Each draw is kept whole: the
/// device's state, the values of its effect, and the layout, vertices and faces of the part. Two walks agree only when
/// they drew the same draws in the same order into the same target, from the same light.
///
/// Of the state and the effect's values, only what the pass's code can read is compared. A texture that a draw samples
/// counts by its address, since the textures of models are loaded from files and change only by being made anew; a
/// walk that samples a render target other than its own image, that meets draws it did not make itself, or that runs
/// while the device is lost can never be kept.
///
///     draws.Begin(CShadowCasterDraws::Walk::Compare, light, target, depth);
///     ...the casters call draws.Draw(mesh, subset)...
///     if (!draws.End()) ...walk again with Walk::Draw...
class CShadowCasterDraws {
 public:
  /// A drawing walk draws into the cleared image; a comparing one only checks the last image against the casters.
  enum class Walk { Draw, Compare };

  /// The light's view and projection, which the fit chose.
  struct Light {
    math::Matrix view;
    math::Matrix projection;

    bool operator==(const Light&) const = default;
  };

  /// Whether a comparing walk is worth its time: the last image was drawn from this light into this target, and the
  /// walk that drew it agreed with the one before, so the casters seem to stand still.
  bool MayKeep(const Light& light, const gfx::TexturePtr& target, const gfx::DepthBufferPtr& depth) const;

  void Begin(Walk walk, const Light& light, gfx::TexturePtr target, gfx::DepthBufferPtr depth);
  /// Draws one part with the device's state as it is, or in a comparing walk only compares it.
  void Draw(const mesh::Mesh& mesh, uint32_t subset);
  /// For a comparing walk, whether the image holds what the casters would draw; for a drawing one, whether it drew
  /// what the walk before it did.
  bool End();

  bool Walking() const { return walking_; }

 private:
  struct CasterDraw {
    gfx::State state;
    std::vector<gfx::Effect::Value> values;
    gfx::VertexLayout layout;
    mesh::AttributeRange range;
    std::vector<uint8_t> vertices;  ///< The run of them that the faces use.
    std::vector<uint32_t> corners;
  };

  /// All that one walk drew.
  struct Image {
    Light light;
    gfx::TexturePtr target;
    gfx::DepthBufferPtr depth;
    std::vector<CasterDraw> draws;
    bool keepable = false;
  };

  /// What of the state can bear on the picture of a pass, read from its code: the parameters that it names, and whether
  /// the fixed function's textures and texture coordinates reach the picture. Whatever else is left is compared too.
  struct PassUse {
    std::shared_ptr<const gfx::EffectFile> file;
    int pass = 0;
    std::vector<bool> parameters;
    bool stageTextures = false;
    bool textureTransforms = false;
  };

  CasterDraw Describe(const gfx::State& state, const mesh::Mesh& mesh, uint32_t subset);
  /// Compares without copying the part.
  bool Matches(const CasterDraw& kept, const gfx::State& state, const mesh::Mesh& mesh, uint32_t subset);
  const PassUse& Use(const gfx::EffectPass& pass);
  /// The state with what the pass does not use set to its defaults.
  gfx::State UsedState(const gfx::State& state);
  /// The effect's values, those that the pass does not use left empty.
  std::vector<gfx::Effect::Value> UsedValues(const gfx::State& state);
  bool SameUsedValues(const std::vector<gfx::Effect::Value>& kept, const gfx::State& state);
  bool SamplesOtherTargets(const gfx::State& state);
  /// Draws at the device that this walk did not make.
  uint64_t ForeignDraws() const;

  std::vector<PassUse> passUses_;
  Walk walk_ = Walk::Draw;
  bool walking_ = false;
  Image last_;
  Image next_;
  bool lastAgreed_ = false;
  /// What `last_.keepable` was before the walk began.
  bool lastKeepable_ = false;
  /// How far the walk has matched the last image's draws.
  size_t matched_ = 0;
  bool mismatched_ = false;
  uint64_t startDraws_ = 0;
  uint64_t ownDraws_ = 0;
};
