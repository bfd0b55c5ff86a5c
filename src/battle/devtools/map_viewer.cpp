/*
 * Gives the developer a free look at a map and, in a battle, panels shown while a key is held and
 * switches flipped by typed words. The map test's viewer registers itself with the battle as it is
 * constructed, then reacts to keys in its input step. Both viewers take their terrain colours from
 * one table built from hues, and they show or hide panels by holding or dropping the handles.
 */
#include "battle/devtools/map_viewer.h"

#include <cmath>
#include <numbers>

#include "base/screen/typed_keys.h"
#include "battle/grid/battle_camera.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/system/system.h"
#include "device/input/input.h"
#include "device/sound/cache/playback.h"
#include "field/container/eye_changer.h"
#include "platform/host/keys.h"
#include "platform/image/argb.h"

namespace velmo::battle {
namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;
constexpr float third_turn = two_pi / 3;
constexpr float sixth_turn = two_pi / 6;

constexpr uint32_t geo_viewer_pad_button = 3;
constexpr const char* move_range_word = "crimson";
constexpr const char* command_word = "zest";

/// One channel of the colour model, for a hue in radians.
float channel(float p, float q, float hue) {
  // Callers add or subtract a third of a turn, so the hue may leave the circle. fmod keeps the
  // sign, hence the added turn: minus a third becomes two thirds, which gives p.
  hue = std::fmod(hue, two_pi);
  if (hue < 0) hue += two_pi;
  if (hue < sixth_turn) return p + (q - p) * hue / sixth_turn;
  if (hue < std::numbers::pi_v<float>) return q;
  if (hue < 2 * third_turn) return p + (q - p) * (2 * third_turn - hue) / sixth_turn;
  return p;
}

const DIApplication* input_state() { return DIApplication::Instance(); }

// Without an application object, no key or button counts as down.
bool key_down(uint32_t key) { return input_state() && input_state()->keys.Down(key); }
bool key_pressed(uint32_t key) { return input_state() && input_state()->keys.Pressed(key); }
bool pad_down(uint32_t button) {
  return input_state() && input_state()->HasPad() && input_state()->pad_buttons.Down(button);
}

grid::panel_handle_t show_geometry(system_t& system) { return grid::show_geo_panels(system, geometry_colours()); }

/// A switch flipped by a word, with the sound of its new state.
void toggle(bool& flag) {
  flag = !flag;
  sound::play(flag ? "se001" : "se002", 1.0f);
}

}  // namespace

uint32_t hsl_colour(float hue, float saturation, float lightness, float alpha) {
  const float s = std::clamp(saturation, 0.0f, 1.0f);
  const float l = std::clamp(lightness, 0.0f, 1.0f);
  float red = l, green = l, blue = l;
  if (s > 0) {
    // For s 0.8 and l 0.3, q is 1.8 * 0.3 = 0.54 and p is 0.6 - 0.54 = 0.06, so hue 0 gives red
    // 0.54, green and blue 0.06. The two formulas meet at l 0.5.
    const float q = l <= 0.5f ? (1 + s) * l : (1 - s) * l + s;
    const float p = 2 * l - q;
    red = channel(p, q, hue + third_turn);
    green = channel(p, q, hue);
    blue = channel(p, q, hue - third_turn);
  }
  return argb::pack(argb::channel_byte(alpha), argb::channel_byte(red), argb::channel_byte(green),
                    argb::channel_byte(blue));
}

const std::array<uint32_t, 5>& geometry_colours() {
  // The index is the terrain type, so the order matters: red, green, blue, cyan, then black, where
  // zero saturation leaves only the lightness.
  static const std::array<uint32_t, 5> colours = {
      hsl_colour(0, 0.8f, 0.3f, 0.5f),
      hsl_colour(third_turn, 0.6f, 0.3f, 0.5f),
      hsl_colour(2 * third_turn, 0.6f, 0.3f, 0.5f),
      hsl_colour(std::numbers::pi_v<float>, 0.8f, 0.3f, 0.5f),
      hsl_colour(0, 0.0f, 0.0f, 0.5f),
  };
  return colours;
}

map_viewer_t::map_viewer_t(const std::shared_ptr<map_viewer_t>& self, system_t& system)
    : system_(&system), life_(std::make_shared<int>(0)) {
  // The battle refers to the store only weakly, so the viewer holds it too.
  cursor_store_ = system.cursor_store();
  eye_changer_ = system.eye_changer();
  const grid::battle_camera_t camera{&system.field.target_camera, &system.field.environment.cameraSpeed};
  changer_ = grid::grid_changer(system, system.battle_inputters(), camera, &system.focus_height, cursor_store_, {},
                                changer_order);
  lines_ = grid::show_all_cell_lines(system);
  system.advancers.add(self);
  system.battle_inputters().add(self);
  system.suicidables.adopt(self);
  system.life.push_back(life_);
  apply(view_mode_t::geometry);
}

void map_viewer_t::apply(view_mode_t mode) {
  mode_ = mode;
  // Null drops the terrain panels; the cell lines stay in both modes.
  geometry_ = mode == view_mode_t::geometry ? show_geometry(*system_) : nullptr;
}

void map_viewer_t::input(core::step_input_t& step) {
  if (key_pressed(scan_code::space)) {
    apply(mode_ == view_mode_t::geometry ? view_mode_t::plain : view_mode_t::geometry);
  }
  if (!key_down(scan_code::escape)) return;
  step.pointer_ok = false;
  system_->decide(1, 1);
  // Stays last, so that no member is used once the viewer has ended itself.
  suicide();
}

void geo_viewer_t::input(core::step_input_t&) {
  if (key_down(scan_code::space) || pad_down(geo_viewer_pad_button)) {
    // Runs in each input step while held, the new handles replacing the former ones; showing_ then
    // lets the release drop them once.
    lines_ = grid::show_all_cell_lines(*system_);
    geometry_ = show_geometry(*system_);
    showing_ = true;
  } else if (showing_) {
    lines_.reset();
    geometry_.reset();
    showing_ = false;
  }
}

void secret_command_t::input(core::step_input_t&) {
  if (!key_down(scan_code::menu)) return;
  // Each word is tested on its own and flips only its own switch.
  if (MatchTypedWord(move_range_word)) toggle(developer::move_range_flag);
  if (MatchTypedWord(command_word)) toggle(developer::command_flag);
}

void open_map_viewer(system_t& system) { pre_shared::make<map_viewer_t>(system); }

void add_developer_viewers(system_t& system) {
  const auto geometry = std::make_shared<geo_viewer_t>(system);
  system.battle_inputters().add(geometry);
  system.suicidables.adopt(geometry);
  const auto words = std::make_shared<secret_command_t>();
  system.battle_inputters().add(words);
  system.suicidables.adopt(words);
}

}  // namespace velmo::battle
