#include "effect/battle/elements/earth.h"

#include <algorithm>

#include "device/graphics/application.h"
#include "device/mesh/frame.h"
#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"
#include "platform/gfx/scoped.h"

using namespace efEffect;

namespace {

constexpr double rise_time = 0.15, break_time = rise_time + 0.8, fade_time = break_time + 1, end_time = fade_time + 0.5;
constexpr uint32_t earth_rgb = 0xC86432;

void SetMaterialAlpha(D3DObject& mesh, float alpha) {
  ForEachMeshContainer(mesh.Root(), [alpha](D3DFrame&, D3DMesh& container) {
    for (D3DMaterial& material : container.materials) material.colors.diffuse.a = alpha;
    return true;
  });
}

}  // namespace

CCrush::CCrush(Vector3 position, Vector3 size)
    : CEmitter(EffectType(Slot::CutOut)), position_(position), size_(size), angle_(RandomTurn()), drop_(-2 * size.y) {
  const Vector3 glow = position + Up(1);
  SpawnGroundRing(0xF0C86432, Slot::Additive, 1.5, "circle_18", glow, 5 * size.x);
  for (int i = 0; i < 3; ++i) {
    const float height = (5 - i) / 5.0f * 9 * size.x;
    RingModel("effect09", Slot::Additive, 1.5, {1.3f + i / 15.0f, 12, 1})
        .at(glow)
        .scale({0, height, 0})
        .rotation(RandomTurn())
        .colors(0x00C85032, 0x64C85032)
        .uv({0, 0, 4, 1})
        .grow({3 * size.x, height / 2, 3 * size.x}, EaseRoot4)
        .turn_by(pi / 20)
        .fade(0.2f, 0.6f, EaseSquare);
  }
}

bool CCrush::Update(double dt) {
  if (Crossed(0.01, dt)) PlaySounds({"ef073", "ef060"});
  if (mesh && breakDone_) animTime_ += dt;
  return mesh != nullptr;
}

void CCrush::Draw() {
  if (time >= end_time) {
    mesh = nullptr;
    return;
  }
  if (mesh) Place();
  if (!impactDone_ && time >= rise_time) Impact();
  if (!breakDone_ && time >= break_time) Break();
  if (!mesh) return;
  mesh->SetAnimation(0);
  mesh->Update(breakDone_ ? animTime_ : 0);
  if (time >= fade_time) {
    RenderFading(std::clamp(1 - 2 * static_cast<float>(time - fade_time), 0.0f, 1.0f));
  } else {
    SetMaterialAlpha(*mesh, 1);
    mesh->Render();
  }
}

// It shoots up, slowing as it arrives.
void CCrush::Place() {
  const auto risen = static_cast<float>(std::min(time / rise_time, 1.0));
  mesh->SetPosition(position_ + Up((1 - risen * risen) * drop_ - 0.6f * size_.y));
  mesh->SetScale(size_ * 1.2f);
  mesh->SetRotation({0, angle_, 0});
}

void CCrush::ThrowFragments(int count, float ring_radius, float least_rise) const {
  const float width = size_.x;
  for (int i = 0; i < count; ++i) {
    const Vector3 near = RandomOnCircle(Between(0, width));
    const Vector3 start = position_ + Up(1) + near + RandomOnCircle(ring_radius * width);
    const float force = Between(1.8f, 0.4f);
    const float reach = Between(1, 2);
    const Vector3 direction = RandomDirection();
    const float rise = Between(least_rise, 2 * least_rise);
    const Vector3 velocity =
        Vector3{force * direction.x * reach, rise + force * direction.y, force * direction.z * reach} * width;
    Quad("ball_02", Slot::Additive, Seconds(0.8, 1.2))
        .at(start)
        .size(Between(0.15f, 0.5f) * width)
        .color(RandomAlpha(earth_rgb, 140, 255))
        .thrown(velocity, Up(-30))
        .fade(0, 0.7f);
  }
}

void CCrush::Impact() {
  impactDone_ = true;
  ThrowFragments(24, 1.6f, 6);
}

void CCrush::Break() {
  breakDone_ = true;
  SpawnGroundRing(0xC8C86432, Slot::Additive, 0.7, "circle_11", position_ + Up(1), 8 * size_.x);
  ThrowFragments(12, 0, 8);
  PlaySounds({"ef060", "ef061"});
}

void CCrush::RenderFading(float opacity) const {
  gfx::State& state = D3D_State();
  const gfx::Scoped blending(state.blend.enabled, true);
  const gfx::Scoped alpha_test(state.alpha_test.enabled, false);
  const gfx::Scoped source(state.blend.color.src, gfx::BlendFactor::SrcAlpha);
  const gfx::Scoped destination(state.blend.color.dest, gfx::BlendFactor::InvSrcAlpha);
  const gfx::Scoped depth_write(state.depth.write, false);
  SetMaterialAlpha(*mesh, opacity);
  mesh->Render();
}
