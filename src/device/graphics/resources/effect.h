#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "platform/data/bytes.h"
#include "platform/gfx/effect/effect.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/result.h"

/// One effect file: a Direct3D 9 effect, compiled or in source. At most one effect is begun at a time.
///
///     effect->SetTechnique("universal");
///     effect->SetFloat("Smooth", 0.25f);
///     effect->Begin();
///     effect->BeginPass(0);
///     ...draw...
///     effect->EndPass();
///     effect->End();
class D3DEffect final : public D3DResource {
 public:
  D3DEffect();

  /// A failure leaves no effect. A missing file is `OutOfMemory`.
  static Created<D3DEffect> Create(std::string_view path);

  /// The oldest effect that was loaded under this path, compared as text ignoring case.
  static Ref<D3DEffect> Find(std::string_view path);

  platform::Result Load(std::string_view path);
  bool IsLoaded() const { return effect_ != nullptr; }

  /// `InvalidCall`, and no change, when there is no such technique.
  platform::Result SetTechnique(std::string_view technique);

  /// As D3DX sets parameters: each answers `InvalidCall`, and changes nothing, when the effect has no such parameter
  /// or it holds no such value. A value set during a pass counts from `CommitChanges`.
  platform::Result SetMatrix(std::string_view name, const math::Matrix& value);
  platform::Result SetFloat(std::string_view name, float value);
  platform::Result SetVector(std::string_view name, const math::Vector4& value);
  platform::Result SetBool(std::string_view name, bool value);
  platform::Result SetInt(std::string_view name, int32_t value);
  platform::Result SetTexture(std::string_view name, gfx::TexturePtr texture);
  /// Copies raw bytes into the parameter, a structure member by member.
  platform::Result SetValue(std::string_view name, platform::ByteView bytes);

  /// The words of a parameter's value as they stand: empty when there is no such parameter.
  std::span<const uint32_t> ValueWords(std::string_view name) const;
  /// Whether a parameter holds the texture, so that a pass of the effect may read it.
  bool HoldsTexture(const gfx::Texture& texture) const;

  /// An effect that is still active is ended first, with a line in the log.
  platform::Result Begin(uint32_t* passes = nullptr);
  platform::Result BeginPass(int number);
  platform::Result CommitChanges();
  void EndPass();
  /// Ends the current pass too, and puts back the states that the passes assigned.
  void End();

  /// For `D3DApplication`, around a reset of the device.
  void OnLostDevice();
  void OnResetDevice() {}
  void Clear();

 private:
  ~D3DEffect() override;

  void EndForgotten(std::string_view operation);
  platform::Result LoadDirect3D(platform::ByteView bytes, std::string_view path);

  std::unique_ptr<gfx::effect::Effect> effect_;
  std::string path_;
  bool in_pass_ = false;
  ResourceList<D3DEffect>::Place place_;
};

inline auto& D3DEffectList = ResourceList<D3DEffect>::Make();

/// The effect that has begun and not yet ended, or null. `ResourceLock` guards it.
inline D3DEffect* ActiveEffect = nullptr;
