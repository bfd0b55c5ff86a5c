#pragma once

#include <cstdint>
#include <memory>

#include "device/input/pad_input.h"
#include "field/format/field_env.h"
#include "platform/host/keys.h"
#include "vlib/node/inputter.h"
#include "vlib/node/step_input.h"
#include "world/core/cursor_arbiter.h"
#include "world/input/bindings.h"
#include "world/input/gestures.h"

namespace velmo::core {
class core_t;
}

namespace velmo::field {

/// The player's hold on the battle camera: turning it by the right mouse button, the pad's right stick, its main stick
/// with its third button or the arrows with Shift; zooming by the middle button, the wheel, the triggers, the page keys
/// or the shoulder buttons. It writes the yaw, pitch and distance of a field's target camera, and how fast the camera
/// follows each, and never where it looks. The field and its camera must outlive it. Main thread only.
class eye_changer_t final : public inputter::node_t {
 public:
  /// Late in the core's input, after whatever takes the pointer for itself.
  static constexpr int32_t input_order = -2147483646;

  eye_changer_t(core::core_t& core, SFieldEnv& environment, SFieldCamera& target);

  void input(core::step_input_t& step) override;

  /// The sticks, the wheel and the triggers move nothing while it is false.
  bool enabled = true;

 private:
  void rotate_by_drag(core::step_input_t& step);
  void show_turning_cursor();
  void rotate_by_stick(const core::step_input_t& step);
  void zoom_by_drag(core::step_input_t& step);
  void zoom_by_wheel(const core::step_input_t& step);
  void zoom_by_axis(const core::step_input_t& step);
  void zoom_to(float distance);

  std::weak_ptr<core::core_t> core_;
  SFieldEnv& environment_;
  SFieldCamera& target_;
  inputter::dnd_t rotate_drag_;
  inputter::dnd_t zoom_drag_;
  inputter::wheel_stepper_t wheel_;
  inputter::second_stick_binding_t right_stick_;
  inputter::direction_binding_t shifted_stick_{.keyboard = {{.require = inputter::modifier_t::shift}},
                                               .pad = {{.require = inputter::modifier_t::shift}}};
  inputter::axis_binding_t zoom_keys_{.negative_key = {.key = scan_code::page_down},
                                      .positive_key = {.key = scan_code::page_up},
                                      .negative_button = {.button = pad_button::right_shoulder},
                                      .positive_button = {.button = pad_button::left_shoulder}};
  inputter::trigger_binding_t zoom_axis_;
  std::shared_ptr<CSRTYPE> cursor_request_;
};

/// The one eye changer: the living one whatever the arguments, or else a new one in the core's input.
std::shared_ptr<eye_changer_t> get_eye_changer(core::core_t& core, SFieldEnv& environment, SFieldCamera& target);

}  // namespace velmo::field
