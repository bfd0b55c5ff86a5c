/*
 * Loads a single animated model and moves it with its scene object. SetAnime only notes the wanted
 * animation; Update then runs the commands, switches the animation if the request is new, places
 * the model and advances it, in that order. Without a loaded model, Update does nothing.
 */
#include "field/object/model_object.h"

#include <cmath>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "effect/resources/reduction.h"
#include "field/format/xfile_extend.h"
#include "platform/files/game_path.h"
#include "platform/math/quaternion.h"

namespace tessar {

namespace {

/// Seconds over which one animation fades into the next.
constexpr double cross_fade = 0.2;
constexpr int opaque = 255;

int AlphaByte(float a) {
  if (a >= 1) return opaque;
  // Written as a negation so that NaN ends up as 0 too. In between, the value is rounded: 0.5
  // gives 128.
  if (!(a > 0)) return 0;
  return static_cast<int>(a * opaque + 0.5f);
}

}  // namespace

D3DObject* CModelObj::Data() const {
  CModel* loaded = Loaded();
  return loaded ? loaded->data.get() : nullptr;
}

bool CModelObj::Load(std::string_view name) {
  Unload();
  Ref<CFieldMap> map = MakeRef<CFieldMap>();
  const ScopedTextureReduction reduction(FieldReduce);
  const std::string path = platform::is_absolute(name) ? std::string(name) : GetResourcePath(ResourceKey::Mesh, name);
  const std::unique_ptr<CXFileExtend> extension = LoadXFileExtend(path);
  CModel* loaded = CFieldMap::Load(*map, path, extension.get(), nullptr, true);
  if (!loaded) return false;
  // This object advances the model itself.
  loaded->flags &= ~CModel::animated_flag;
  model = std::move(map);
  return true;
}

void CModelObj::RunOnOwnSteps() {
  if (CModel* loaded = Loaded()) loaded->flags &= ~CModel::shared_clock_flag;
}

void CModelObj::SetAnime(std::string_view name, bool loop, double start_time) {
  animeRequest = std::string(name);
  if (D3DObject* data = Data()) data->SetOneShot(!loop);
  // The negative time carries the start position: for 0.5, Update begins a new animation half a
  // second in, while commands and model advance by 0.
  Update(-start_time);
}

double CModelObj::GetAnimeTime(std::string_view name) const {
  const D3DObject* data = Data();
  if (!data || !data->HasAnimation()) return -1;
  return data->GetAnimationLength(name);
}

void CModelObj::Update(double dt) {
  if (!IsActive() || !Loaded()) return;
  const double start = std::fabs(dt);
  const double step = RunCommands(std::max(dt, 0.0));
  ChooseAnimation(start);
  if (D3DObject* data = Data()) data->SetEventCallback([](D3DObject&, std::string_view, const AnimationEvent*) {});
  Place();
  Loaded()->Animate(step > 0 ? step : 0, nullptr);
}

void CModelObj::ChooseAnimation(double start) {
  D3DObject* data = Data();
  // Asking again for the animation that already plays changes nothing, so callers may repeat
  // SetAnime every frame without restarting it.
  if (!data || !data->HasAnimation() || animeRequest.empty() || animeName == animeRequest) return;
  // The first animation has nothing to fade from and starts at once.
  data->SetAnimation(std::string_view(animeRequest), animeName.empty() ? 0 : cross_fade);
  if (start > 0) data->AdvanceTime(start);
  animeName = animeRequest;
}

void CModelObj::Place() {
  CModel& placed = *Loaded();
  const math::Vector3 size = scale * scaleFactor;
  const math::Transformation turn{
      .rotation_center = center,
      .rotation = math::Quaternion::rotation_yaw_pitch_roll(angle.y, angle.x, angle.z),
      .translation = pos + offset + math::Vector3{0, lift, 0},
  };
  // Scales first, in the model's own axes, then turns about the center and moves.
  placed.transform = math::Matrix::scaling(size) * math::to_matrix(turn);
  const int alpha = AlphaByte(color.w);
  placed.ForEachSubset(
      [alpha](CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext) {
        if (container && !subset) {
          container->SetAlpha(alpha);
          return -1;
        }
        return 1;
      },
      nullptr);
}

}  // namespace tessar
