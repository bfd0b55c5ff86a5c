#pragma once

#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "platform/gfx/effect.h"
#include "platform/result.h"

/// The shaders of one effect file. At most one effect is begun at a time.
///
///     effect->Parameters()->set("Smooth", 0.25f);
///     effect->SetTechnique("universal");
///     effect->Begin();
///     effect->BeginPass(0);
///     ...draw...
///     effect->End();
class D3DEffect final : public D3DResource {
 public:
  D3DEffect();

  /// A failure leaves no effect. A missing file is `OutOfMemory`.
  static Created<D3DEffect> Create(std::string_view path);

  /// The oldest effect that was loaded under this path, compared as text ignoring case.
  static Ref<D3DEffect> Find(std::string_view path);

  platform::Result Load(std::string_view path);

  /// Null unless it is loaded. The values outlast a device reset.
  gfx::Effect* Parameters() const { return effect_.get(); }

  /// `InvalidCall`, and no change, when there is no such technique.
  platform::Result SetTechnique(std::string_view technique);

  /// An effect that is still active is ended first, with a line in the log.
  platform::Result Begin();
  platform::Result BeginPass(int number);
  void EndPass();
  /// Ends the current pass too.
  void End();

  /// For `D3DApplication`.
  void Clear();

 private:
  ~D3DEffect() override;

  void EndForgotten(std::string_view operation);

  gfx::EffectPtr effect_;
  std::string path_;
  std::string technique_;
  ResourceList<D3DEffect>::Place place_;
};

inline auto& D3DEffectList = ResourceList<D3DEffect>::Make();

/// The effect that has begun and not yet ended, or null. `ResourceLock` guards it.
inline D3DEffect* ActiveEffect = nullptr;
