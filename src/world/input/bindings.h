#pragma once

#include <cstdint>
#include <optional>

#include "vlib/node/step_input.h"
#include "world/input/direction.h"

/// What input nodes keep to say which controls work them.
///
///     direction_binding_t turn{.keyboard = {{.require = modifier_t::shift}}};
///     if (const auto direction = turn.read(step)) rotate(stick_vector(*direction, 2) * step.dt);
namespace velmo::inputter {

/// Whether a binding wants its device's shift control held or up. A default one does not care.
struct modifier_t {
  /// The only bit with a meaning. A word with other bits alone is never met.
  static constexpr uint16_t shift = 1;

  uint16_t require = 0;
  uint16_t forbid = 0;

  bool allows(bool shifted) const;
};

/// Looks at both Shift keys.
struct keyboard_modifier_t : modifier_t {
  bool passes() const;
};

/// Looks at the pad's third button.
struct pad_modifier_t : modifier_t {
  bool passes() const;
};

inline constexpr uint32_t unbound = UINT32_MAX;

struct key_binding_t {
  uint32_t key = unbound;  ///< A scan code.
  keyboard_modifier_t modifier{};

  bool active() const;
};

struct pad_button_binding_t {
  uint32_t button = unbound;
  pad_modifier_t modifier{};

  bool active() const;
};

struct axis_binding_t {
  key_binding_t negative_key{}, positive_key{};
  pad_button_binding_t negative_button{}, positive_button{};

  /// -1, 0 or 1. The pad wins over the keys, and opposites cancel each other.
  int read() const;
};

// The rest read nothing unless the step's pointer is still on offer.

/// The stick, or else the keys.
struct direction_binding_t {
  keyboard_modifier_t keyboard{};
  pad_modifier_t pad{};

  std::optional<direction_t> read(const core::step_input_t& step) const;
};

struct second_stick_binding_t {
  pad_modifier_t pad{};

  std::optional<direction_t> read(const core::step_input_t& step) const;
};

struct trigger_binding_t {
  pad_modifier_t pad{};

  float read(const core::step_input_t& step) const;
};

/// Counts the wheel's turning in notches. Read it once in every step.
class wheel_stepper_t {
 public:
  /// Negative for a turn away from the user.
  int read(const core::step_input_t& step);

 private:
  bool was_ok_ = false;
  int32_t accumulator_ = 0;
};

}  // namespace velmo::inputter
