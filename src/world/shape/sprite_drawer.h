#pragma once

#include <memory>
#include <string_view>

#include "device/sprite/sprite.h"
#include "vlib/node/drawer.h"
#include "world/shape/node.h"

namespace velmo::shape {

/// A looping animation at the origin of its view. As a drawer it only moves the sprite, and as a pre-drawer it paints
/// it: so it has to be in both lists, lies beneath all drawers, and follows its view one frame late.
class sprite_drawer_t : public node_t, public drawer::pre::node_t {
 public:
  sprite_drawer_t(std::string_view file, std::string_view animation, bool mirrored, float scale);

  /// The sprite has to learn that it has faded out, too.
  void draw(const graphic::view_t& view) override { paint(view); }
  void pre_draw(const graphic::view_t& view) override;

 protected:
  void paint(const graphic::view_t& view) override;

 private:
  std::unique_ptr<ISprite> sprite_;
  float scale_;
};

}  // namespace velmo::shape
