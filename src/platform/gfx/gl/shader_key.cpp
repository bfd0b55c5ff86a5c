/*
 * Boils a draw's state and vertex layout down to the key under which its program is stored.
 * `ShaderKey::of` copies the attributes first, because the steps after it ask `has` and
 * `on_screen`, and adds the lights before it decides on specular, which depends on `lit`. The
 * helpers rewrite settings that amount to the same thing into one form, so that such draws get
 * equal keys.
 */
#include "platform/gfx/gl/shader_key.h"

#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/data/bytes.h"
#include "platform/gfx/texture.h"

namespace gfx::gl {
namespace {

// What a stage without an effect of its own does: the colour so far goes on unchanged.
constexpr Combiner hand_on{StageOp::SelectArg1, StageArg::Current};

bool reads_texture(const Combiner& combiner) {
  return combiner.arg0 == StageArg::Texture || combiner.arg1 == StageArg::Texture || combiner.arg2 == StageArg::Texture;
}

/// With `Current` for every argument that the operation ignores.
Combiner simplified(const Combiner& combiner) {
  switch (combiner.op) {
    case StageOp::Disable: return hand_on;
    case StageOp::SelectArg1: return {StageOp::SelectArg1, combiner.arg1};
    // Moving the argument makes `SelectArg2` of a texture equal to `SelectArg1` of one, so both
    // give the same key.
    case StageOp::SelectArg2: return {StageOp::SelectArg1, combiner.arg2};
    // These read all three arguments; the other operations lose `arg0`.
    case StageOp::MultiplyAdd:
    case StageOp::Lerp: return combiner;
    default: return {combiner.op, combiner.arg1, combiner.arg2};
  }
}

Combiner effective(const Combiner& given, bool has_texture) {
  // Simplifying first keeps an ignored argument from counting as a read: `SelectArg1` of `Current`
  // stays as it is even if its second argument names a missing texture.
  const Combiner combiner = simplified(given);
  return !has_texture && reads_texture(combiner) ? hand_on : combiner;
}

bool has_texture(const State& state, int stage) {
  return state.textures[stage] && !state.textures[stage]->description().cube;
}

void add_texture(ShaderKey& key, const State& state, int index) {
  const Stage& stage = state.stages[index];
  key.stages[index].textured = true;
  key.stages[index].transform = stage.transform && !key.on_screen();
  key.stages[index].coordinates = stage.coordinates;
}

void add_stages(ShaderKey& key, const State& state) {
  // The first stage whose colour is disabled ends the chain. If stage 1 is disabled, whatever
  // stage 2 holds stays out of the key.
  for (int i = 0; i < stage_count && state.stages[i].color.op != StageOp::Disable; ++i) {
    ShaderKey::Stage& stage = key.stages[i];
    stage.color = effective(state.stages[i].color, has_texture(state, i));
    stage.alpha = effective(state.stages[i].alpha, has_texture(state, i));
    stage.into_temp = state.stages[i].result == StageArg::Temp;
    if (reads_texture(stage.color) || reads_texture(stage.alpha)) add_texture(key, state, i);
  }
}

void add_coloring(ShaderKey& key, const State& state) {
  // A negative index means no shader. A pixel shader takes the place of greyscale and stages, but
  // the coordinates of every stage still shape what reaches it.
  if (state.shaders.pixel_shader >= 0) {
    for (int i = 0; i < stage_count; ++i) add_texture(key, state, i);
  } else if (state.greyscale.enabled) {
    key.greyscale = true;
    add_texture(key, state, 0);
  } else {
    add_stages(key, state);
  }
}

void add_lights(ShaderKey& key, const State& state) {
  key.lit = true;
  auto next = key.lights.begin();
  for (const LightSlot& slot : state.lights) {
    // Closes the gaps: slots holding off, point, off, spot give `Point`, `Spot`, so it makes no
    // difference which slots are used.
    if (kind_of(slot) != LightKind::None) *next++ = kind_of(slot);
  }
}

void add_fog(ShaderKey& key, const Fog& fog) {
  // Fog by pixel takes precedence over fog by vertex. Vertices on the screen skip the latter and
  // fall through to their specular alpha, if they have one.
  if (fog.table_mode != FogMode::None) {
    key.fog = FogSource::Pixel;
    key.fog_mode = fog.table_mode;
  } else if (fog.vertex_mode != FogMode::None && !key.on_screen()) {
    key.fog = fog.range ? FogSource::Range : FogSource::Vertex;
    key.fog_mode = fog.vertex_mode;
  } else if (key.has(Attribute::Specular)) {
    key.fog = FogSource::SpecularAlpha;
  }
}

/// A test that all pass is left out, because a shader that may drop pixels is slower even when it drops none.
Compare effective(const AlphaTest& test) {
  // Alpha runs from 0 to 255, so neither limit can reject anything. The reference itself is not
  // part of the key, so draws that differ just in it can share a program.
  const bool passes_all = (test.compare == Compare::GreaterEqual && test.reference == 0) ||
                          (test.compare == Compare::LessEqual && test.reference >= 255);
  return test.enabled && !passes_all ? test.compare : Compare::Always;
}

}  // namespace

ShaderKey ShaderKey::of(const State& state, const VertexLayout& layout, bool unit_w) {
  ShaderKey key;
  for (size_t i = 0; i < attribute_count; ++i) key.attributes[i] = layout.has(static_cast<Attribute>(i));
  key.flat = state.shading == Shading::Flat;
  key.linear = unit_w && key.on_screen();
  key.clipped = state.clip.enabled && !key.on_screen();
  if (state.lighting && !key.on_screen()) add_lights(key, state);
  // Whenever SpecularEnable is on, the device's pixel stages add the specular colour: that of the lights, of the
  // vertex, or the second colour that a vertex shader hands on. Without any of them there is nothing to add.
  key.specular = state.specular && (key.lit || key.has(Attribute::Specular) || state.shaders.vertex_shader >= 0);
  if (state.fog.enabled) add_fog(key, state.fog);
  key.alpha_test = effective(state.alpha_test);
  add_coloring(key, state);
  return key;
}

size_t ShaderKey::Hash::operator()(const ShaderKey& key) const {
  // The hash reads raw bytes, so padding would let equal keys hash differently. A new field that
  // brings padding stops the build here.
  static_assert(std::has_unique_object_representations_v<ShaderKey>);
  return std::hash<std::string_view>()(platform::as_text(platform::object_bytes(key)));
}

LightKind kind_of(const LightSlot& slot) {
  const bool shines = slot.enabled && slot.light.type <= LightType::Directional;
  // The cast relies on both enumerations numbering the kinds alike, with `Directional` as 3.
  return shines ? static_cast<LightKind>(slot.light.type) : LightKind::None;
}

}  // namespace gfx::gl
