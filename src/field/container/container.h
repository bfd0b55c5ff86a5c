#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "field/container/debug_camera.h"
#include "field/format/field_env.h"
#include "platform/math/matrix.h"
#include "vlib/node/environment_modifier.h"
#include "vlib/node/linear.h"
#include "vlib/node/step_input.h"
#include "world/renderer/container.h"

class CFieldMap;

namespace velmo::core {
class core_t;
}

namespace velmo::environment_modifier {

/// What the modifiers may change in one frame, as a quake shakes the view: a copy of the field's camera.
struct environment_t {
  SFieldCamera camera;
};

}  // namespace velmo::environment_modifier

namespace velmo::field {

/// The 3D field of a battle: the map, its environment and the camera that follows a target. It is the drawer container
/// of the battle's scene core, so it draws the units, effects and marks that the battle gives it, inside the passes
/// of the map. The core advances it and gives it input. Main thread only.
///
///     struct battle_core_t : core::core_t {                  // The field draws the core's nodes.
///       battle_core_t(...) : core_t(self, "Battle", inputters, field), field(*this, false) {}
///       field::container_t field;
///     };
///     if (!core->field.load_map("garden")) throw std::runtime_error("battle map load error.");
///     core->field.target_camera.at = start;
///     core->field.step_view();
///     eye_changer = field::get_eye_changer(*core, core->field.environment, core->field.target_camera);
class container_t : public renderer::container_t {
 public:
  /// Gets the environment as soon as it is read, to change it before the map loads.
  using adjuster_t = std::function<void(SFieldEnv&)>;

  /// Without `keyboard_camera_without_menu_key` the debug camera wants the overlay on and the menu key held.
  container_t(core::core_t& core, bool keyboard_camera_without_menu_key);
  ~container_t() override;

  /// Loads the map of that name with its "_env.txt", in place of the one before. False leaves no map; an empty name
  /// also resets the environment.
  virtual bool load_map(std::string_view name, const adjuster_t& adjuster = {});

  /// The environment file of a model: its path ending in "_env.txt" in place of its extension.
  virtual std::string environment_path(std::string_view model_path) const;
  /// The model to load for a map path: the path itself.
  virtual std::string model_path(std::string_view model_path) const;

  /// Advances by a frame and sets the view, so that a new target camera is seen at once, without drawing.
  void step_view();

  /// Null when no map is loaded.
  CFieldMap* field_map() const { return field_map_.get(); }

  /// Applied every frame. Its camera follows `target_camera` at its `cameraSpeed`.
  SFieldEnv environment;
  /// Where the camera goes: the camera control and the battle write it.
  SFieldCamera target_camera{};
  /// The environment as the map's file gave it.
  SFieldEnv loaded_environment;
  /// They change the camera for each frame, and never the environment.
  linear::simplex::container_t<environment_modifier::node_t> modifiers;

 protected:
  /// Lets the camera approach its target, and applies the environment with the modifiers and the debug camera.
  void setup_camera() override;
  /// The map with its passes, or the plain scene without one.
  void render_3d(const graphic::view_t& root) override;
  /// In the blended pass, the drawers of the lowest orders, which the later passes of the map draw over.
  void before_renderer_pass(const renderer::pass_context_t& pass) override;

 private:
  class advancer_part_t;
  class inputter_part_t;

  static int pass_hook(void* context, uint32_t stage, uint32_t pass, CFieldMap* map);

  void take_environment(std::string_view path, const adjuster_t& adjuster);
  bool load_model(std::string_view path);
  void advance(const core::step_input_t& step);
  void input(core::step_input_t& step);
  bool debug_camera_enabled(const core::step_input_t& step) const;
  void unwrap_yaw();
  void apply_modified(SFieldEnv& shown);
  void draw_stage(uint32_t stage);
  void release_map();

  bool keyboard_camera_without_menu_key_;
  std::weak_ptr<core::core_t> core_;
  Ref<CFieldMap> field_map_;
  math::Matrix world_;  ///< The device's as the scene was drawn.
  double elapsed_ = 0;  ///< Seconds since the environment was applied.
  std::optional<debug_offset_t> debug_offset_;
  std::optional<SFieldEnv> debug_environment_;
  std::shared_ptr<advancer_part_t> advancer_;
  std::shared_ptr<inputter_part_t> inputter_;
  uint32_t debug_line_ = 0;
};

}  // namespace velmo::field
