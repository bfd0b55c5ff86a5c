#include "device/graphics/resources/effect.h"

#include <utility>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "platform/text/sjis.h"

using platform::Result;

D3DEffect::D3DEffect() : place_(D3DEffectList.Add(*this)) {}

D3DEffect::~D3DEffect() {
  const velmo::scoped_lock_t lock(ResourceLock);
  Clear();
  D3DEffectList.Remove(place_);
}

Created<D3DEffect> D3DEffect::Create(std::string_view path) {
  return CreateResource<D3DEffect>([&](D3DEffect& effect) { return effect.Load(path); });
}

Ref<D3DEffect> D3DEffect::Find(std::string_view path) {
  return D3DEffectList.Find(
      [&](const D3DEffect& effect) { return effect.effect_ && sjis::equal_ignoring_case(effect.path_, path); });
}

Result D3DEffect::Load(std::string_view path) {
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  Clear();
  const auto file = LoadFile(path);
  if (!file) return Result::OutOfMemory;

  auto [effect, errors] = device->load_effect(platform::as_text(*file));
  if (!effect) {
    if (!errors.empty()) LogPrintf("%s", errors);
    return LogIfLoadFailed("D3DEffect::Load", Result::Fail, path);
  }
  const velmo::scoped_lock_t lock(ResourceLock);
  effect_ = std::move(effect);
  path_ = path;
  NameAfterFile(path);
  return Result::Ok;
}

Result D3DEffect::SetTechnique(std::string_view technique) {
  if (!effect_ || !effect_->has_technique(technique)) return Result::InvalidCall;
  technique_ = technique;
  return Result::Ok;
}

Result D3DEffect::Begin() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (ActiveEffect) ActiveEffect->EndForgotten("D3DEffect::Begin");
  if (!effect_) return Result::InvalidCall;
  ActiveEffect = this;
  return Result::Ok;
}

Result D3DEffect::BeginPass(int number) {
  if (ActiveEffect != this) return Result::InvalidCall;
  gfx::EffectPass pass = effect_->pass(technique_, number);
  if (!pass) return Result::InvalidCall;
  D3D_State().effect = std::move(pass);
  return Result::Ok;
}

void D3DEffect::EndPass() {
  if (ActiveEffect == this) D3D_State().effect = {};
}

void D3DEffect::End() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (ActiveEffect != this) return;
  EndPass();
  ActiveEffect = nullptr;
}

void D3DEffect::EndForgotten(std::string_view operation) {
  LogPrintf("%s: %s", operation, Name().empty() ? "(no name)" : Name());
  End();
}

void D3DEffect::Clear() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (ActiveEffect == this) EndForgotten("D3DEffect::destructor");
  effect_ = nullptr;
}
