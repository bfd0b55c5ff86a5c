#pragma once

#include <memory>
#include <optional>

#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/suicidable.h"
#include "world/shape/image_drawer.h"
#include "world/shape/image_number_drawer.h"

namespace velmo::battle {

class system_t;

/// The party's money and the battle's miasma in the top right corner. After a change both counters count towards
/// their values; the display hides while the cockpits or the hud are hidden, except for half a second after a move.
class miasma_drawer_t : public drawer::node_t,
                        public drawer::pre::node_t,
                        public advancer::node_t,
                        public suicidable_t {
 public:
  /// A count from the value shown to the target.
  struct animation_t {
    double shown = 0;
    double target = 0;

    /// True while the shown whole number differs from the target's.
    bool step(double dt);
  };

  static constexpr double pulse_seconds = 0.5;

  miasma_drawer_t(std::weak_ptr<miasma_drawer_t> self, system_t& system);

  void draw(const graphic::view_t&) override {}
  void pre_draw(const graphic::view_t& view) override;
  void advance(const core::step_input_t& step) override;

  /// Hides it until the next pre-draw, which shows it with fresh counts.
  void refresh() { placement.alpha = 0; }

  uint32_t money_shown() const { return money_->value(); }
  uint32_t miasma_shown() const { return miasma_->value(); }

 private:
  void show();
  static void retarget(std::optional<animation_t>& animation, double target, uint32_t shown);
  static bool step_counter(std::optional<animation_t>& animation, shape::image_number_drawer_t& counter, double dt);

  system_t* system_;
  std::shared_ptr<shape::image_drawer_t> panel_;
  std::shared_ptr<shape::image_number_drawer_t> money_;
  std::shared_ptr<shape::image_number_drawer_t> miasma_;
  double pulse_ = 0;
  std::optional<animation_t> money_animation_;
  std::optional<animation_t> miasma_animation_;
};

}  // namespace velmo::battle
