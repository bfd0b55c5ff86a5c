#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "battle/grid/cursor_store.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/panels/panel_renderer.h"
#include "vlib/node/advancer.h"
#include "vlib/node/inputter.h"
#include "vlib/object/suicidable.h"

/// What the developer has in a battle: the map test, in which a free cursor runs over a map without units and Space
/// toggles the terrain colours; in every battle the geometry viewer, which shows them while Space is held; and two
/// switches typed as words while the Applications key is held.
namespace velmo::field {
class eye_changer_t;
}

namespace velmo::battle {

class system_t;

/// Switches of the whole program for the command interface, off at start-up and never reset by a battle.
namespace developer {
/// The move selector's reach.
inline bool move_range_flag = false;
/// An extra entry of the command selector.
inline bool command_flag = false;
}  // namespace developer

/// Colours of terrain types 0 to 4, made once from hue, saturation, lightness and alpha.
const std::array<uint32_t, 5>& geometry_colours();

/// A colour of hue (radians), saturation, lightness and alpha: alpha in the top byte, then red, green, blue.
uint32_t hsl_colour(float hue, float saturation, float lightness, float alpha);

/// The map test's free look at the map, which the developer turns and zooms. It holds itself and the battle's life
/// until Escape decides the battle.
class map_viewer_t final : public suicidable_t, public inputter::node_t, public advancer::node_t {
 public:
  /// The order of its grid changer among the battle's input nodes.
  static constexpr int32_t changer_order = static_cast<int32_t>(0x80000005);

  enum class view_mode_t : int32_t { geometry = 0, plain = 1 };

  map_viewer_t(const std::shared_ptr<map_viewer_t>& self, system_t& system);

  void input(core::step_input_t& step) override;
  void advance(const core::step_input_t&) override {}

 private:
  void apply(view_mode_t mode);

  system_t* system_;
  std::shared_ptr<grid::tmp_cursor_store_t> cursor_store_;
  std::shared_ptr<field::eye_changer_t> eye_changer_;  ///< Turns and zooms the view.
  std::shared_ptr<grid::grid_changer_t> changer_;
  grid::panel_handle_t lines_;
  grid::panel_handle_t geometry_;
  view_mode_t mode_ = view_mode_t::geometry;
  std::shared_ptr<void> life_;
};

/// Shows the lines and the terrain colours while Space or the pad's fourth button is held.
class geo_viewer_t final : public suicidable_t, public inputter::node_t {
 public:
  explicit geo_viewer_t(system_t& system) : system_(&system) {}

  void input(core::step_input_t& step) override;

  bool showing() const { return showing_; }

 private:
  system_t* system_;
  bool showing_ = false;
  grid::panel_handle_t lines_;
  grid::panel_handle_t geometry_;
};

/// Toggles the developer switches by the words typed while the Applications key is held.
class secret_command_t final : public suicidable_t, public inputter::node_t {
 public:
  void input(core::step_input_t& step) override;
};

/// Opens the map test's viewer over the battle; it holds itself.
void open_map_viewer(system_t& system);

/// Adds the geometry viewer and the developer words to a battle; they live as long as its core keeps them.
void add_developer_viewers(system_t& system);

}  // namespace velmo::battle
