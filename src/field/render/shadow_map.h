#pragma once

#include <memory>
#include <optional>

#include "base/object/ref.h"
#include "device/graphics/resources/effect.h"
#include "device/graphics/resources/surface.h"
#include "device/graphics/resources/texture.h"
#include "field/model/model.h"
#include "platform/gfx/format.h"
#include "platform/gfx/lighting.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/state.h"
#include "platform/math/bounds.h"
#include "platform/math/matrix.h"
#include "platform/result.h"

/// The cast shadows of light 0 over the main image. Each frame the light's view is fitted to the part of the receivers
/// that can be seen, warped so that near shadows get more of the image; the casters are drawn into a float image from
/// the light, and the receivers drawn again multiply the scene by their shadow term.
///
///     shadow.SetLight(D3D_State().lights[0].light);
///     if (succeeded(shadow.Fit())) {
///       shadow.BeginCasters();   ...draw the casters...   shadow.EndCasters();
///       shadow.BeginReceivers(); ...draw the receivers... shadow.EndReceivers();
///       shadow.End();
///     }
class CShadowMap {
 public:
  static constexpr float default_strength = 0.7f;
  static constexpr float default_bias = 0.01f;

  CShadowMap();
  ~CShadowMap();

  /// The image, R16F where the device has it, else R32F, and its depth buffer.
  platform::Result CreateTarget(int width, int height);
  /// Of the image's formats, the first that `supported` allows.
  static std::optional<gfx::Format> ChooseFormat(bool (*supported)(gfx::Format) = gfx::is_texture_format);

  void SetLight(const gfx::Light& light) { light_ = light; }

  /// Fits the light's view to the current camera and begins the effect. It fails, and leaves the device alone, when
  /// nothing of the receivers can be seen: then there are no shadows this frame.
  platform::Result Fit();
  platform::Result BeginCasters();
  platform::Result EndCasters();
  platform::Result BeginReceivers();
  platform::Result EndReceivers();
  /// Puts back the states that `Fit` changed, and ends the effect.
  void End();

  /// The matrices of one part: with `with_wvp` the casters' "mWVP" (else "mWV"), with `with_light` "mLVP".
  void SetMatrices(bool with_wvp, bool with_light);
  /// What a receiver needs: its texture for cut-outs, and how see-through it is.
  void SetReceiver(const D3DTexture* texture, float alpha);
  void SetSceneTexture(const D3DTexture* texture);

  Ref<D3DEffect> effect;
  float strength = default_strength;
  float bias = default_bias;
  /// Of the shadow receivers, grown by every eye point that the fit saw.
  math::Box box;

  const Ref<D3DTexture>& Target() const { return target_; }
  const math::Matrix& LightView() const { return lightView_; }
  const math::Matrix& LightProjection() const { return lightProjection_; }

 private:
  /// What the fit changes and `End` puts back.
  struct SavedStates {
    bool fog, specular, lighting;
    gfx::Depth depth;
    bool alphaTest;
    gfx::Blend blend;
    gfx::Cull cull;
  };
  /// Where the casters are drawn from.
  struct SavedTarget {
    gfx::TexturePtr target;
    gfx::DepthBufferPtr depth;
    gfx::Viewport viewport;
  };

  bool FitLight();
  void SetEffectCamera(const math::Matrix& view, const math::Matrix& projection);

  Ref<D3DTexture> target_;
  Ref<D3DSurface> depth_;
  gfx::Light light_{};
  math::Matrix lightProjection_;
  math::Matrix lightView_;
  math::Matrix view_;
  math::Matrix projection_;
  math::Matrix viewProjection_;
  std::optional<SavedStates> savedStates_;
  std::optional<SavedTarget> savedTarget_;
};

inline std::unique_ptr<CShadowMap> FieldShadowMap;

/// A visitor of `CModel::ForEachSubset` whose context is a `math::Box`: it grows the box by the vertices of every
/// shadow receiver that is drawn opaque or alpha-tested.
int GrowReceiverBounds(CModel& model, D3DFrame& frame, D3DMesh* container, SModelSubset* subset, ModelContext box);
