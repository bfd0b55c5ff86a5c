#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "field/articulated/articulated.h"
#include "field/puppet/bt_puppet.h"
#include "vlib/node/step_input.h"
#include "vlib/object/virtual.h"
#include "vlib/text/basic_string.h"

// Puppets: battle units shown on the field as camera-facing sprites or articulated models.
namespace velmo::puppet {

/// An animation of the puppet's model: a sprite's by index, or an articulated model's.
struct animation_handle_t {
  int sprite = -1;
  articulated::animation_ref_t articulated;

  explicit operator bool() const { return sprite >= 0 || static_cast<bool>(articulated); }
};

/// Red, green, blue and alpha, each 0 to 1.
using colour_t = std::array<float, 4>;

/// A puppet's motions, idles and colour, whatever its model. Its leaves are made only through shared pointers.
class puppet_t {
 public:
  /// The stack of idles. The staging keeps an idle in force by holding its source.
  struct passive_t {
    struct source_t : virtual_t {
      source_t(std::weak_ptr<puppet_t> puppet, basic_string_t name, int jitter)
          : puppet(std::move(puppet)), name(std::move(name)), jitter(jitter) {}
      ~source_t() override;

      std::weak_ptr<puppet_t> puppet;
      basic_string_t name;
      int jitter = 0;
    };

    std::vector<std::weak_ptr<source_t>> sources;
    basic_string_t default_name;
    bool default_jitter = false;
    basic_string_t name;
    bool jitter = false;
    const source_list_t* tracks = nullptr;
    float shortening = 0;
    bool changed = true;
  };

  enum class player_state_t : int { fresh = 0, passive = 1, motion = 2 };

  puppet_t(char kind, basic_string_t model_name);
  virtual ~puppet_t();

  puppet_t(const puppet_t&) = delete;
  puppet_t& operator=(const puppet_t&) = delete;

  // What the holders of the two kinds of model answer.
  virtual bool has_model() const = 0;
  virtual bool play_animation(const animation_handle_t& animation, bool jitter, bool watch_end) = 0;
  virtual void unwatch_animation() = 0;
  virtual double animation_time() const = 0;  ///< Seconds played of the current animation.
  /// Shows the last frame of the animation at once and holds it there: nothing on the way is played or reported.
  virtual bool play_animation_end(const animation_handle_t& animation, bool jitter) = 0;
  virtual animation_handle_t find_animation(std::string_view name) const = 0;
  virtual animation_info_t animation_info(std::string_view name) const = 0;
  virtual bool has_animation(std::string_view name) const = 0;

  // What the leaves answer.
  virtual std::shared_ptr<passive_t::source_t> push_passive(basic_string_t name, bool jitter) = 0;
  /// Plays the directional variant that the camera sees.
  virtual bool play_source(const basic_string_t& name, bool jitter) = 0;
  virtual directional_info_t directional_info(const basic_string_t& name) = 0;
  virtual bool can_play(const basic_string_t& name) = 0;

  virtual void set_shortening(float) {}
  virtual void stop_animation() { unwatch_animation(); }
  /// Runs the motion player by the frame's time.
  virtual void advance(const core::step_input_t& step);
  /// One sub-step of the current track. True when the time is used up.
  virtual bool step(const core::step_input_t& step);

  // The motion player. A name without a definition in "btPuppet" plays the animation of that name.
  void set_default_passive(basic_string_t name, bool jitter);
  bool play_motion(const basic_string_t& name);
  /// True when no motion plays any more.
  bool poll_motion();
  void stop_motion();
  const source_list_t& motion_tracks(const basic_string_t& name, bool passive = false);
  const timing_t& motion_length(const basic_string_t& name);
  const hitmarkinf_t* hit_mark();

  player_state_t player_state() const { return state_; }
  const basic_string_t& playing_name() const { return playing_; }
  /// The track that plays, or null.
  const source_t* current_track() const;
  const passive_t& passive() const { return passive_; }

  // Colour multipliers. Each lasts while its pointer is held.
  std::shared_ptr<float> add_brightness(float brightness);
  std::shared_ptr<double> add_alpha(double alpha);
  std::shared_ptr<colour_t> add_colour(const colour_t& colour);
  std::shared_ptr<float> add_grey(float factor);

  /// The colour of this frame as ARGB: the colours times the brightness, with the alpha's byte.
  uint32_t evaluate_colour();
  /// The product of the alphas. Also stored.
  double evaluate_alpha();
  /// An alpha as a byte, rounded half up: 0 from 0 down and for NaN, 255 from 1 up.
  static uint8_t alpha_byte(double alpha);
  /// 1 minus the product of the grey factors: 0 in full colour.
  float grey_intensity();

  const char kind;
  const basic_string_t model_name;

 protected:
  /// The end of an animation that the puppet watches: `overshoot` seconds past it.
  void on_animation_end(double overshoot);
  std::shared_ptr<passive_t::source_t> make_passive(const std::shared_ptr<puppet_t>& self, basic_string_t name,
                                                    bool jitter);
  void resolve(source_list_t& sources);
  void remember_playing(const animation_handle_t& animation, bool jitter, bool watch_end);
  double& carried_time() { return carried_; }

  puppetinf_t& info_;
  animation_handle_t handle_;
  bool handle_jitter_ = false;
  bool watching_end_ = false;
  bool timed_wait_ = false;

 private:
  static constexpr size_t no_track = std::numeric_limits<size_t>::max();

  void evaluate_passive();
  void return_to_passive();
  void set_player(player_state_t state, basic_string_t name, bool jitter, const source_list_t* tracks);
  bool start_first_track();
  bool start_next_track();
  float shortening_of(const basic_string_t& name) const;

  passive_t passive_;

  player_state_t state_ = player_state_t::fresh;
  basic_string_t playing_;
  std::span<const source_t> range_;
  size_t current_ = no_track;
  size_t next_ = 0;
  source_list_t spare_{1};
  double carried_ = 0;
  double elapsed_ = 0;
  int repeats_ = 0;
  bool jitter_ = false;
  bool track_ended_ = false;
  const hitmarkinf_t* hit_mark_ = nullptr;
  bool hit_mark_needed_ = true;
  int track_changes_ = 0;  ///< In this advance.

  std::vector<std::weak_ptr<colour_t>> colours_;
  std::vector<std::weak_ptr<float>> brightnesses_;
  std::vector<std::weak_ptr<float>> greys_;
  std::vector<std::weak_ptr<double>> alphas_;
  uint32_t colour_ = 0xFFFFFFFF;
  float brightness_ = 1;
  float grey_factor_ = 1;
  double alpha_ = 1;
};

}  // namespace velmo::puppet
