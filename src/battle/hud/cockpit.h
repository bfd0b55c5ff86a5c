#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/unit/unit.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/suicidable.h"
#include "vlib/text/basic_string.h"
#include "world/shape/image_drawer.h"
#include "world/shape/image_number_drawer.h"

namespace velmo::battle::unit {

/// The small display over a unit's head: its side marker, the icons of its conditions, the anger mark, percentages
/// that others lend it and short speech messages. The unit places it each frame; every part is a child drawn relative
/// to that point, up being negative y. Made with its unit, it keeps only weak references to what others hold.
class unit_t::cockpit_t : public drawer::node_t, public drawer::pre::node_t {
 public:
  class head_hide_t;
  class head_t;
  class angry_t;
  class condition_t;
  class affinity_t;
  class message_t;

  struct queued_message_t {
    uint32_t colour = 0;  ///< ARGB.
    basic_string_t speaker;
    basic_string_t text;
  };

  cockpit_t(std::weak_ptr<cockpit_t> self, system_t& system, unit_t& unit);
  ~cockpit_t() override;

  void draw(const graphic::view_t& view) override;
  /// Builds the newest percentage and shows the next message.
  void pre_draw(const graphic::view_t& view) override;

  /// Shows the side marker, the condition icons and the anger mark for the unit's conditions.
  void refresh(const std::vector<int32_t>& conditions);
  /// Hides them all.
  void clear();
  /// Hides the condition icons for so many seconds; nothing for 0 or less.
  void hide_head(double seconds);
  /// The percentage of the fraction, shown while the caller holds it. Empty for a quiet cockpit.
  [[nodiscard]] std::shared_ptr<affinity_t> show_affinity(float fraction);
  /// Queues a message; ignored by a quiet cockpit.
  void push_message(uint32_t colour, const basic_string_t& speaker, const basic_string_t& text);

  bool shown() const { return shown_; }
  bool head_hidden();
  /// The parts are placed against these: the unit's body size in drawing units, negative.
  float width_value() const { return width_value_; }
  float height_value() const { return height_value_; }

  system_t* const system;
  const std::weak_ptr<unit_t> unit;
  const int32_t side;
  /// The first stops messages and percentages, the second the side marker and the condition icons.
  bool quiet[2];

 private:
  void show_newest_affinity();
  void show_next_message();

  std::weak_ptr<cockpit_t> self_;
  float width_value_;
  float height_value_;
  bool shown_ = false;
  std::shared_ptr<shape::image_drawer_t> side_marker_;
  std::vector<std::weak_ptr<head_hide_t>> head_hides_;
  std::shared_ptr<angry_t> angry_;
  std::shared_ptr<condition_t> conditions_;
  std::vector<std::weak_ptr<affinity_t>> affinities_;
  std::weak_ptr<affinity_t> displayed_affinity_;
  std::weak_ptr<message_t> displayed_message_;
  std::deque<queued_message_t> messages_;
};

/// A percentage lent to the cockpit; its number shows while its holder keeps it.
class unit_t::cockpit_t::affinity_t {
 public:
  explicit affinity_t(int32_t value) : value(value) {}

  const int32_t value;
  std::shared_ptr<shape::image_number_drawer_t> number;
};

/// The image of a condition's icon, or 0 for none.
int32_t condition_icon_image(int32_t condition_id);

}  // namespace velmo::battle::unit
