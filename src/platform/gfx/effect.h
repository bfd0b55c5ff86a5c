#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/effect_file.h"
#include "platform/gfx/state.h"
#include "platform/gfx/texture.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/result.h"

namespace gfx {

/// The shaders of an effect file (docs/formats/effect.md) with the values of their parameters.
///
///   auto [effect, errors] = device.load_effect(text);
///   effect->set("Smooth", 0.25f);
///   gfx::Scoped pass(device.state().effect, effect->pass("universal"));
///   device.draw(...);
///
/// A new value counts from the next draw on. Effects outlast a reset of the device.
class Effect : public std::enable_shared_from_this<Effect> {
 public:
  struct Value {
    std::vector<uint32_t> words;
    TexturePtr texture;
  };

  explicit Effect(std::shared_ptr<const EffectFile> file);

  /// Empty when there is no such technique or pass.
  EffectPass pass(std::string_view technique, int number = 0) const;
  bool has_technique(std::string_view technique) const { return static_cast<bool>(pass(technique)); }

  /// Each answers `InvalidCall` when the effect has no parameter of that name and type.
  platform::Result set(std::string_view name, bool value);
  platform::Result set(std::string_view name, float value);
  platform::Result set(std::string_view name, const math::Vector4& value);
  platform::Result set(std::string_view name, const math::Matrix& value);
  platform::Result set(std::string_view name, TexturePtr texture);
  platform::Result set_bytes(std::string_view name, platform::ByteView bytes);

  const std::shared_ptr<const EffectFile>& file() const { return file_; }
  /// In the order of the file's parameters.
  const std::vector<Value>& values() const { return values_; }
  /// Grows whenever a value changes.
  uint64_t revision() const { return revision_; }

 private:
  Value* find(std::string_view name, EffectFile::Type type);
  platform::Result store(std::string_view name, EffectFile::Type type, platform::ByteView bytes);

  std::shared_ptr<const EffectFile> file_;
  std::vector<Value> values_;
  uint64_t revision_ = 1;
};

using EffectPtr = std::shared_ptr<Effect>;

/// An effect, or else what is wrong with its file.
struct LoadedEffect {
  EffectPtr effect;
  std::string errors;
};

}  // namespace gfx
