/*
 * Records the draws that make up a shadow image and checks a later walk against them, to tell
 * whether the image would come out the same. A walk is `Begin`, one `Draw` for each caster, then
 * `End`. A comparing walk only checks, while a drawing walk also draws and records. `last_` holds
 * the record of the last finished drawing walk and `next_` the one being made, which replaces it
 * in `End`. Draws that others send to the device during a walk spoil its result.
 */
#include "field/render/shadow_caster_draws.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "device/graphics/application.h"

namespace {

// Only the vertices in the subset's range, as raw bytes: from vertex 10, 4 vertices of 32 bytes
// are bytes 320 to 447.
std::span<const uint8_t> UsedVertices(const mesh::Mesh& mesh, const mesh::AttributeRange& range) {
  const size_t stride = mesh.layout().stride();
  return mesh.vertices().bytes().subspan(range.first_vertex * stride, range.vertex_count * stride);
}

std::span<const uint32_t> Corners(const mesh::Mesh& mesh, const mesh::AttributeRange& range) {
  // The `size_t` factor keeps the products from overflowing 32 bits. Faces 2 to 5 are indices 6 to
  // 17.
  return mesh.indices().subspan(size_t{3} * range.first_face, size_t{3} * range.face_count);
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Whether the code names the identifier, as a whole word.
bool Names(std::string_view code, std::string_view name) {
  // "mP" is found in "mP * x" but not in "mPV" or "u_mP"; after such a near miss the search goes
  // on one character later. A name that stands only in a shader comment counts too, which at worst
  // makes a draw look changed.
  for (size_t at = code.find(name); at != std::string_view::npos; at = code.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || !IsNamePart(code[at - 1])) && (end == code.size() || !IsNamePart(code[end]))) return true;
  }
  return false;
}

uint64_t DeviceDraws() {
  const gfx::Device* device = D3D_Device();
  return device ? device->statistics().draws : 0;
}

}  // namespace

// `lastAgreed_` is set by drawing walks alone, so an image qualifies only after a drawing walk has
// repeated the one before it. A changed light, target or depth buffer rules it out at once.
bool CShadowCasterDraws::MayKeep(const Light& light, const gfx::TexturePtr& target,
                                 const gfx::DepthBufferPtr& depth) const {
  return lastAgreed_ && last_.keepable && last_.light == light && last_.target == target && last_.depth == depth;
}

void CShadowCasterDraws::Begin(Walk walk, const Light& light, gfx::TexturePtr target, gfx::DepthBufferPtr depth) {
  walk_ = walk;
  walking_ = true;
  // Until the walk ends well, the image may hold anything: a drawing walk clears it, and draws of others may land on
  // it.
  lastKeepable_ = std::exchange(last_.keepable, false);
  matched_ = 0;
  // Has to come before the target and the depth buffer are moved into `next_`.
  mismatched_ = !(last_.light == light && last_.target == target && last_.depth == depth);
  startDraws_ = DeviceDraws();
  ownDraws_ = 0;
  const gfx::Device* device = D3D_Device();
  next_ = {.light = light,
           .target = std::move(target),
           .depth = std::move(depth),
           .keepable = device && device->status() == platform::Result::Ok};
}

void CShadowCasterDraws::Draw(const mesh::Mesh& mesh, uint32_t subset) {
  gfx::Device* device = D3D_Device();
  if (!device) return;
  const gfx::State& state = device->state();
  if (!mismatched_) {
    // Draws are compared in order, and the first difference settles the walk. The size is tested
    // first: a draw beyond the recorded ones is a mismatch and must not index past the end.
    mismatched_ = matched_ == last_.draws.size() || !Matches(last_.draws[matched_], state, mesh, subset);
    if (!mismatched_) ++matched_;
  }
  if (walk_ == Walk::Compare) return;
  // The contents of another render target can change without any difference in the state, so the
  // record could not notice it.
  if (SamplesOtherTargets(state)) next_.keepable = false;
  next_.draws.push_back(Describe(state, mesh, subset));
  // Measured rather than counted as one, so that it holds however many device draws a subset
  // takes.
  const uint64_t before = DeviceDraws();
  mesh.draw_subset(*device, subset);
  ownDraws_ += DeviceDraws() - before;
}

bool CShadowCasterDraws::End() {
  if (!walking_) return false;
  walking_ = false;
  const bool alone = ForeignDraws() == 0;
  // The count must match as well: with 5 recorded draws, a walk that matched 4 and then stopped
  // does not agree.
  const bool agreed = !mismatched_ && matched_ == last_.draws.size() && alone && lastKeepable_;
  if (walk_ == Walk::Compare) {
    // A comparing walk leaves the image alone, so the mark that `Begin` took away is given back,
    // unless draws of others came in between.
    last_.keepable = lastKeepable_ && alone;
    return agreed && next_.keepable;
  }
  next_.keepable = next_.keepable && alone;
  lastAgreed_ = agreed;
  last_ = std::move(next_);
  next_ = {};
  return lastAgreed_;
}

// Finds out once for each effect file and pass which inputs its code can read, and remembers it.
// The entry shares ownership of the file, so the pointer cannot come to mean a different file
// later.
const CShadowCasterDraws::PassUse& CShadowCasterDraws::Use(const gfx::EffectPass& pass) {
  static const PassUse fixed_function{.stageTextures = true, .textureTransforms = true};
  // Without an effect the fixed function draws, and it is taken to use all stage textures and
  // their transforms.
  if (!pass) return fixed_function;
  const std::shared_ptr<const gfx::EffectFile>& file = pass.effect->file();
  for (const PassUse& known : passUses_)
    if (known.file == file && known.pass == pass.index) return known;
  const gfx::EffectFile::Pass& shaders = file->passes[static_cast<size_t>(pass.index)];
  // Both shaders are searched together with the common code; the line breaks keep words from
  // running into each other at the seams.
  const std::string code = file->common_code + '\n' + shaders.vertex_shader + '\n' + shaders.pixel_shader;
  PassUse use{.file = file, .pass = pass.index};
  for (const gfx::EffectFile::Parameter& parameter : file->parameters)
    use.parameters.push_back(Names(code, parameter.name));
  // A shader of the effect's own takes only what its code names from the fixed function's half.
  const auto fixed = [&](std::string_view shader, std::string_view name) {
    // An empty shader leaves that half to the fixed function, which then counts as using
    // everything.
    return shader.empty() || code.find(name) != std::string::npos;
  };
  use.stageTextures = fixed(shaders.pixel_shader, "stage_texture");
  use.textureTransforms = use.stageTextures || fixed(shaders.pixel_shader, "v_texcoord") ||
                          code.find("u_texture_transform") != std::string::npos;
  return passUses_.emplace_back(std::move(use));
}

// Blanks what the pass cannot read, so that a texture left over from an earlier draw does not
// count as a difference. Recorded and current states both go through here, which makes them
// comparable.
gfx::State CShadowCasterDraws::UsedState(const gfx::State& state) {
  const PassUse& use = Use(state.effect);
  gfx::State used = state;
  if (!use.stageTextures) used.textures = {};
  if (!use.textureTransforms) used.texture_transforms = {};
  return used;
}

std::vector<gfx::Effect::Value> CShadowCasterDraws::UsedValues(const gfx::State& state) {
  if (!state.effect) return {};
  std::vector<gfx::Effect::Value> values = state.effect.effect->values();
  const std::vector<bool>& used = Use(state.effect).parameters;
  // Values and parameters share their order, so an unused value is emptied in place rather than
  // removed, and the indices still fit.
  for (size_t i = 0; i < values.size(); ++i)
    if (!used[i]) values[i] = {};
  return values;
}

// Compares as `UsedValues` would, but without copying the values. A draw recorded without an
// effect has none, and matches only another without one.
bool CShadowCasterDraws::SameUsedValues(const std::vector<gfx::Effect::Value>& kept, const gfx::State& state) {
  if (!state.effect) return kept.empty();
  const std::vector<gfx::Effect::Value>& values = state.effect.effect->values();
  const std::vector<bool>& used = Use(state.effect).parameters;
  if (kept.size() != values.size()) return false;
  for (size_t i = 0; i < values.size(); ++i)
    if (used[i] && (kept[i].words != values[i].words || kept[i].texture != values[i].texture)) return false;
  return true;
}

// The vertices and indices are copied, because the mesh may be rewritten in place before the next
// walk.
CShadowCasterDraws::CasterDraw CShadowCasterDraws::Describe(const gfx::State& state, const mesh::Mesh& mesh,
                                                            uint32_t subset) {
  const mesh::AttributeRange range = mesh.subset(subset);
  const std::span<const uint8_t> vertices = UsedVertices(mesh, range);
  const std::span<const uint32_t> corners = Corners(mesh, range);
  return {.state = UsedState(state),
          .values = UsedValues(state),
          .layout = mesh.layout(),
          .range = range,
          .vertices = {vertices.begin(), vertices.end()},
          .corners = {corners.begin(), corners.end()}};
}

bool CShadowCasterDraws::Matches(const CasterDraw& kept, const gfx::State& state, const mesh::Mesh& mesh,
                                 uint32_t subset) {
  const mesh::AttributeRange range = mesh.subset(subset);
  // The short comparisons come first, so the vertex bytes are read only when all else agrees.
  return kept.range == range && kept.layout == mesh.layout() && kept.state == UsedState(state) &&
         SameUsedValues(kept.values, state) && std::ranges::equal(kept.vertices, UsedVertices(mesh, range)) &&
         std::ranges::equal(kept.corners, Corners(mesh, range));
}

// The walk's own target does not count, and neither do textures that the pass cannot read.
bool CShadowCasterDraws::SamplesOtherTargets(const gfx::State& state) {
  const auto other_target = [&](const gfx::TexturePtr& texture) {
    return texture && texture->description().render_target && texture != next_.target;
  };
  return std::ranges::any_of(UsedValues(state), other_target, &gfx::Effect::Value::texture) ||
         std::ranges::any_of(UsedState(state).textures, other_target);
}

// With 100 draws at the start, 120 now and 18 of its own, 2 came from elsewhere.
uint64_t CShadowCasterDraws::ForeignDraws() const { return DeviceDraws() - startDraws_ - ownDraws_; }
