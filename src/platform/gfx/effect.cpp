/*
 * Holds the current values of an effect file's parameters and finds its passes. `values_` runs
 * parallel to the file's parameters, so one index serves both. Setters look a parameter up by name
 * and type, and each success raises `revision_`, even if the value is the same as before.
 */
#include "platform/gfx/effect.h"

#include <algorithm>
#include <utility>

namespace gfx {

using platform::Result;
using Type = EffectFile::Type;

Effect::Effect(std::shared_ptr<const EffectFile> file) : file_(std::move(file)) {
  constexpr size_t words_per_vector = 4;
  constexpr size_t vector_size = sizeof(math::Vector4);
  for (const EffectFile::Parameter& parameter : file_->parameters) {
    // Rounded up to whole vectors: 20 bytes become 2 vectors, or 8 words, all zero at first.
    const size_t vectors = (parameter.size + vector_size - 1) / vector_size;
    values_.push_back({.words = std::vector<uint32_t>(vectors * words_per_vector)});
  }
}

EffectPass Effect::pass(std::string_view technique, int number) const {
  for (int index = 0; index < std::ssize(file_->passes); ++index) {
    // `number` drops only on a pass of this technique, so it counts within the technique, while
    // `index` counts through the whole file. `shared_from_this` throws unless a `shared_ptr` owns
    // the effect.
    if (file_->passes[index].technique == technique && number-- == 0) return {shared_from_this(), index};
  }
  return {};
}

Result Effect::set(std::string_view name, bool value) {
  // Widened to a whole word, 0 or 1, as a `bool` alone would not fill one.
  return store(name, Type::Bool, platform::object_bytes(uint32_t{value}));
}

Result Effect::set(std::string_view name, float value) {
  return store(name, Type::Float, platform::object_bytes(value));
}

Result Effect::set(std::string_view name, const math::Vector4& value) {
  return store(name, Type::Vector, platform::object_bytes(value));
}

Result Effect::set(std::string_view name, const math::Matrix& value) {
  return store(name, Type::Matrix, platform::object_bytes(value));
}

Result Effect::set_bytes(std::string_view name, platform::ByteView bytes) { return store(name, Type::Bytes, bytes); }

Result Effect::set(std::string_view name, TexturePtr texture) {
  // A null texture has no kind of its own, so the parameter's type decides which one is cleared.
  const bool cube = texture ? texture->description().cube : find(name, Type::Cube) != nullptr;
  Value* value = find(name, cube ? Type::Cube : Type::Texture);
  if (!value) return Result::InvalidCall;
  value->texture = std::move(texture);
  ++revision_;
  return Result::Ok;
}

Effect::Value* Effect::find(std::string_view name, Type type) {
  const auto& parameters = file_->parameters;
  const auto found = std::ranges::find(parameters, name, &EffectFile::Parameter::name);
  return found != parameters.end() && found->type == type ? &values_[found - parameters.begin()] : nullptr;
}

Result Effect::store(std::string_view name, Type type, platform::ByteView bytes) {
  Value* value = find(name, type);
  // The limit is the rounded size. Shorter input overwrites only the front and leaves the
  // remaining words as they were.
  if (!value || bytes.size() > std::span(value->words).size_bytes()) return Result::InvalidCall;
  std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(value->words.data()));
  ++revision_;
  return Result::Ok;
}

}  // namespace gfx
