/*
 * Loads effect files and steps them through their passes. Loading reads the bytes into a
 * description, has the device prepare it, and only then builds the effect that the setters and
 * passes work on. `ActiveEffect` ties the objects together: Begin sets it, End clears it, and the
 * pass calls do nothing for an effect that is not the active one. An active effect has its
 * `effect_`, so whatever drops `effect_` must end it first.
 */
#include "device/graphics/resources/effect.h"

#include <utility>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "platform/gfx/effect/reading.h"
#include "platform/text/sjis.h"

using platform::Result;

namespace {

/// The compiler's messages as the one line that the log takes.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Trailing breaks are gone by now, so only inner ones become blanks: "a\r\nb\n" turns into "a",
  // two blanks and "b".
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

D3DEffect::D3DEffect() : place_(D3DEffectList.Add(*this)) {}

D3DEffect::~D3DEffect() {
  const velmo::scoped_lock_t lock(ResourceLock);
  // Ends the effect if it is still active, so that `ActiveEffect` is not left pointing at a
  // destroyed object. The lock is taken again inside, so it has to be one that its holder can
  // re-enter.
  Clear();
  D3DEffectList.Remove(place_);
}

Created<D3DEffect> D3DEffect::Create(std::string_view path) {
  return CreateResource<D3DEffect>([&](D3DEffect& effect) { return effect.Load(path); });
}

Ref<D3DEffect> D3DEffect::Find(std::string_view path) {
  // The path outlives a Clear, so an object whose later load failed still carries its old one and
  // must be passed over.
  return D3DEffectList.Find(
      [&](const D3DEffect& effect) { return effect.IsLoaded() && sjis::equal_ignoring_case(effect.path_, path); });
}

Result D3DEffect::Load(std::string_view path) {
  gfx::Device* device = D3D_Device();
  // Checked before Clear, so without a device an effect loaded earlier stays. LoadDirect3D relies
  // on this check and uses the device without its own.
  if (!device) return Result::Fail;
  Clear();
  const auto file = LoadFile(path);
  if (!file) return Result::OutOfMemory;

  const Result loaded = LoadDirect3D(*file, path);
  if (failed(loaded)) return LogIfLoadFailed("D3DEffect::Load", loaded, path);
  const velmo::scoped_lock_t lock(ResourceLock);
  path_ = path;
  NameAfterFile(path);
  return Result::Ok;
}

Result D3DEffect::LoadDirect3D(platform::ByteView bytes, std::string_view path) {
  auto read = gfx::effect::read_effect(bytes, path);
  if (auto* error = std::get_if<std::string>(&read)) {
    LogPrintf("%s", OneLine(*error));
    return Result::Fail;
  }
  auto description =
      std::make_shared<const gfx::effect::Description>(std::get<gfx::effect::Description>(std::move(read)));
  // An empty string means success. On either failure `effect_` stays null, as Clear left it.
  if (const std::string errors = D3D_Device()->prepare_effect(description); !errors.empty()) {
    LogPrintf("%s: %s", path, OneLine(errors));
    return Result::Fail;
  }
  const velmo::scoped_lock_t lock(ResourceLock);
  effect_ = std::make_unique<gfx::effect::Effect>(std::move(description));
  return Result::Ok;
}

Result D3DEffect::SetTechnique(std::string_view technique) {
  // Without a loaded effect the answer is `InvalidCall`, here and in each setter below.
  return effect_ ? effect_->set_technique(technique) : Result::InvalidCall;
}

Result D3DEffect::SetMatrix(std::string_view name, const math::Matrix& value) {
  return effect_ ? effect_->set_matrix(name, value) : Result::InvalidCall;
}

Result D3DEffect::SetFloat(std::string_view name, float value) {
  return effect_ ? effect_->set_float(name, value) : Result::InvalidCall;
}

Result D3DEffect::SetVector(std::string_view name, const math::Vector4& value) {
  return effect_ ? effect_->set_vector(name, value) : Result::InvalidCall;
}

Result D3DEffect::SetBool(std::string_view name, bool value) {
  return effect_ ? effect_->set_bool(name, value) : Result::InvalidCall;
}

Result D3DEffect::SetInt(std::string_view name, int32_t value) {
  return effect_ ? effect_->set_int(name, value) : Result::InvalidCall;
}

Result D3DEffect::SetTexture(std::string_view name, gfx::TexturePtr texture) {
  return effect_ ? effect_->set_texture(name, std::move(texture)) : Result::InvalidCall;
}

Result D3DEffect::SetValue(std::string_view name, platform::ByteView bytes) {
  return effect_ ? effect_->set_value(name, bytes) : Result::InvalidCall;
}

bool D3DEffect::HoldsTexture(const gfx::Texture& texture) const { return effect_ && effect_->holds(texture); }

std::span<const uint32_t> D3DEffect::ValueWords(std::string_view name) const {
  const auto reference = effect_ ? effect_->parameter(name) : std::nullopt;
  // Only a name that refers to a whole parameter yields words; a reference with a further path
  // gives an empty span.
  return reference && reference->path.empty() ? std::span(effect_->words(reference->parameter))
                                              : std::span<const uint32_t>();
}

Result D3DEffect::Begin(uint32_t* passes) {
  const velmo::scoped_lock_t lock(ResourceLock);
  // This comes before the check for a loaded effect, so even a Begin that then fails ends the
  // active effect. That may be this same object, begun twice.
  if (ActiveEffect) ActiveEffect->EndForgotten("D3DEffect::Begin");
  if (!IsLoaded()) return Result::InvalidCall;
  if (const Result begun = effect_->begin(D3D_State(), passes); failed(begun)) return begun;
  ActiveEffect = this;
  return Result::Ok;
}

Result D3DEffect::BeginPass(int number) {
  // A negative number is refused before the cast, which would turn -1 into 4294967295.
  if (ActiveEffect != this || number < 0) return Result::InvalidCall;
  const Result begun = effect_->begin_pass(static_cast<uint32_t>(number));
  in_pass_ = succeeded(begun);
  return begun;
}

Result D3DEffect::CommitChanges() {
  if (ActiveEffect != this || !in_pass_) return Result::InvalidCall;
  return effect_->commit_changes();
}

void D3DEffect::EndPass() {
  if (ActiveEffect != this || !in_pass_) return;
  in_pass_ = false;
  effect_->end_pass();
}

void D3DEffect::End() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (ActiveEffect != this) return;
  // Must run while `ActiveEffect` still points here, because EndPass returns at once for an effect
  // that is not active. Outside a pass it does nothing.
  EndPass();
  effect_->end();
  ActiveEffect = nullptr;
}

void D3DEffect::OnLostDevice() {
  const velmo::scoped_lock_t lock(ResourceLock);
  // Goes straight to End, so nothing is logged, and the loaded effect is kept for use after the
  // reset.
  if (ActiveEffect == this) End();
}

void D3DEffect::EndForgotten(std::string_view operation) {
  LogPrintf("%s: %s", operation, Name().empty() ? "(no name)" : Name());
  End();
}

void D3DEffect::Clear() {
  const velmo::scoped_lock_t lock(ResourceLock);
  // Has to come before `effect_` is dropped, since End still calls into it.
  if (ActiveEffect == this) EndForgotten("D3DEffect::destructor");
  effect_ = nullptr;
}
