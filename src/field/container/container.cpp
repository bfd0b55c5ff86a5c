#include "field/container/container.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/graphics/state/defaults.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "device/input/input.h"
#include "field/container/angles.h"
#include "field/format/field_extend.h"
#include "field/format/field_paths.h"
#include "field/format/xfile_extend.h"
#include "field/model/model.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"
#include "platform/host/keys.h"
#include "platform/math/angle.h"
#include "vlib/node/advancer.h"
#include "vlib/node/inputter.h"
#include "vlib/text/basic_string.h"
#include "world/core/core.h"
#include "world/drawer/screen_view.h"
#include "world/renderer/pass.h"

namespace velmo::field {
namespace {

/// The speeds of the camera count steps of a frame at 60 a second.
constexpr double frame_step = 1.0 / 60;
/// The environment's path is made in a buffer that holds so many characters of the model's.
constexpr size_t longest_model_path = 4095;
constexpr float wide_aspect = 1.7777778f;
/// Closer than this, the camera's yaw takes its target's, unwound by whole turns.
constexpr float yaw_settled = 0.001f;
constexpr float two_turns = 12.566371f;

// The drawers below this order go in the blended pass of the map; the rest after all passes.
constexpr int32_t last_drawer_in_pass = static_cast<int32_t>(0x80007FFF);
constexpr int32_t first_drawer_after_passes = static_cast<int32_t>(0x80008000);

/// The mip filter for a minification filter: one step coarser.
gfx::Filter mip_filter_for(gfx::Filter minification) {
  if (!MipMap) return gfx::Filter::None;
  switch (minification) {
    case gfx::Filter::None:
    case gfx::Filter::Point: return gfx::Filter::None;
    case gfx::Filter::Linear: return gfx::Filter::Point;
    case gfx::Filter::Anisotropic: return gfx::Filter::Linear;
  }
  return gfx::Filter::None;
}

/// The renderers' stage that follows a stage of the map's passes, if any.
std::optional<renderer::pass_kind_t> stage_kind(uint32_t stage) {
  switch (stage) {
    case field_stage::opaque: return renderer::pass_kind_t::cut_out;
    case field_stage::alpha: return renderer::pass_kind_t::blended;
    case field_stage::alpha3: return renderer::pass_kind_t::translucent;
    case field_stage::add: return renderer::pass_kind_t::additive;
    case field_stage::sub: return renderer::pass_kind_t::darkening;
    case field_stage::frame_end: return renderer::pass_kind_t::topmost;
    default: return std::nullopt;
  }
}

/// A screen narrower than 16:9 sees more of the map's height, and keeps what it sees across.
void widen_for_screen(SFieldEnv& environment) {
  const float aspect = static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight);
  if (aspect < wide_aspect) environment.fov *= wide_aspect / aspect;
}

/// The map's own environment, or the defaults when its file is missing or broken.
SFieldEnv read_environment(std::string_view path) {
  SFieldEnv environment;
  if (!LoadFieldExtend(environment, path)) environment = SFieldEnv();
  return environment;
}

}  // namespace

class container_t::advancer_part_t final : public advancer::node_t {
 public:
  explicit advancer_part_t(container_t& owner) : owner_(owner) {}
  void advance(const core::step_input_t& step) override { owner_.advance(step); }

 private:
  container_t& owner_;
};

class container_t::inputter_part_t final : public inputter::node_t {
 public:
  explicit inputter_part_t(container_t& owner) : owner_(owner) {}
  void input(core::step_input_t& step) override { owner_.input(step); }

 private:
  container_t& owner_;
};

container_t::container_t(core::core_t& core, bool keyboard_camera_without_menu_key)
    : renderer::container_t(core),
      keyboard_camera_without_menu_key_(keyboard_camera_without_menu_key),
      core_(core.weak_from_this()),
      world_(graphic::identity_matrix),
      advancer_(std::make_shared<advancer_part_t>(*this)),
      inputter_(std::make_shared<inputter_part_t>(*this)) {
  core.advancers.add(advancer_);
  core.inputters.add(inputter_);
  debug_line_ =
      core.overlay.add_provider([this] { return basic_string_t(debug_camera_line(environment, debug_offset_)); });
}

container_t::~container_t() {
  if (FieldPassHook.context == this) FieldPassHook = {};
  // A core that is going takes its overlay along, providers and all.
  if (const auto core = core_.lock()) core->overlay.remove_provider(debug_line_);
  release_map();
}

bool container_t::load_map(std::string_view name, const adjuster_t& adjuster) {
  if (name.empty()) {
    environment = loaded_environment = SFieldEnv();
    target_camera = environment.camera;
    release_map();
    return false;
  }
  const std::string path = GetResourcePath(ResourceKey::MapMesh, name);
  take_environment(environment_path(path), adjuster);
  if (!load_model(model_path(path))) {
    release_map();
    return false;
  }
  if (D3DObject* data = field_map_->model->data.get(); data->HasAnimation()) data->SetAnimation(0, 0);
  FieldPassHook = {pass_hook, this};
  return true;
}

void container_t::take_environment(std::string_view path, const adjuster_t& adjuster) {
  environment = read_environment(path);
  widen_for_screen(environment);
  if (adjuster) adjuster(environment);
  loaded_environment = environment;
  target_camera = environment.camera;
  const graphic::scene_state_t scene;
  setup_view();
}

bool container_t::load_model(std::string_view path) {
  // The new map is made before the old one goes, so that the renderer's shared state lives on between them.
  field_map_ = MakeRef<CFieldMap>();
  const std::unique_ptr<CXFileExtend> extension = LoadXFileExtend(path);
  return CFieldMap::Load(*field_map_, path, extension.get(), &environment, false) != nullptr;
}

std::string container_t::environment_path(std::string_view model_path) const {
  return FieldEnvPath(model_path.substr(0, longest_model_path));
}

std::string container_t::model_path(std::string_view model_path) const { return std::string(model_path); }

void container_t::step_view() {
  advance({.dt = frame_step, .advance_dt = frame_step, .active = true, .running = true, .focused = true});
  const graphic::scene_state_t scene;
  setup_view();
}

void container_t::setup_camera() {
  environment.Approach(target_camera, static_cast<float>(std::exchange(elapsed_, 0)), static_cast<float>(frame_step));
  unwrap_yaw();
  if (debug_offset_) {
    debug_environment_ = environment;
    debug_environment_->camera = debug_offset_->added_to(environment.camera);
    apply_modified(*debug_environment_);
  } else {
    apply_modified(environment);
  }
  D3D_State().world = graphic::identity_matrix;
}

void container_t::unwrap_yaw() {
  float& yaw = environment.camera.yaw;
  if (target_camera.yaw == yaw || std::abs(target_camera.yaw - yaw) > yaw_settled) return;
  yaw = target_camera.yaw = wrap_angle(target_camera.yaw, -math::two_pi, two_turns);
}

/// Applies the environment with the camera that the modifiers make of it this frame, and leaves its own camera alone.
void container_t::apply_modified(SFieldEnv& shown) {
  const SFieldCamera kept = shown.camera;
  environment_modifier::environment_t modified{kept};
  modifiers.for_each([&](const auto& modifier) { modifier->modify(modified); });
  shown.camera = modified.camera;
  shown.Apply();
  shown.camera = kept;
}

void container_t::render_3d(const graphic::view_t& root) {
  gfx::State& state = D3D_State();
  world_ = state.world;
  const gfx::Scoped world(state.world);
  const ScopedSamplerState mip(&gfx::Sampler::mip_filter, mip_filter_for(state.samplers[0].min_filter));
  if (field_map_) {
    DrawFieldMap(nullptr, &environment, std::nullopt, field_map_.get());
  } else {
    renderer::container_t::render_3d(root);
  }
  if (gfx::Device* device = D3D_Device()) device->clear({.depth = 1.0f});
}

void container_t::before_renderer_pass(const renderer::pass_context_t& pass) {
  if (pass.pass != renderer::pass_t::blended) return;
  const graphic::scoped_transform_t world(&gfx::State::world, world_);
  const graphic::flat_state_t flat;
  draw_range(graphic::screen_view(), first_drawer_order, last_drawer_in_pass);
  first_drawer_order = std::max(first_drawer_order, first_drawer_after_passes);
}

int container_t::pass_hook(void* context, uint32_t stage, uint32_t pass, CFieldMap*) {
  // The renderers draw in the main image only, and cast no shadows into the map's shadow map.
  if (pass == field_pass::main) static_cast<container_t*>(context)->draw_stage(stage);
  return 1;
}

void container_t::draw_stage(uint32_t stage) {
  const std::optional<renderer::pass_kind_t> kind = stage_kind(stage);
  if (!kind) return;
  const gfx::Scoped fog(D3D_State().fog.enabled, false);
  // The map's models leave their own world transforms set.
  const graphic::scoped_transform_t world(&gfx::State::world, world_);
  run_pass(*kind);
}

void container_t::advance(const core::step_input_t& step) {
  elapsed_ += step.advance_dt;
  if (!field_map_) return;
  ModelClock += step.advance_dt;
  AnimateAllModels(step.advance_dt, field_map_.get());
  UpdateModelLayerMax();
}

void container_t::input(core::step_input_t& step) {
  if (!debug_camera_enabled(step)) return;
  steer_debug_camera(debug_offset_, environment, step.dt);
  if (!debug_offset_) debug_environment_.reset();
}

bool container_t::debug_camera_enabled(const core::step_input_t& step) const {
  if (!step.active) return false;
  if (keyboard_camera_without_menu_key_) return step.focused;
  const auto core = core_.lock();
  const DIApplication* input = DIApplication::Instance();
  return core && core->overlay.enabled() && input && input->keys.Down(scan_code::menu);
}

void container_t::release_map() { field_map_ = nullptr; }

}  // namespace velmo::field
