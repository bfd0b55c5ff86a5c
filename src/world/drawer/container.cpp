#include "world/drawer/container.h"

#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "world/drawer/screen_view.h"

namespace velmo::drawer {
namespace {

constexpr tree::simplex::band_t all_orders;
constexpr graphic::view_t unplaced;

/// A node's place in the chain of views. It is resolved on demand, so that a parent which moves itself as it is drawn
/// takes its children along in the same frame.
struct link_t {
  graphic::view_t parent;
  const graphic::view_t* placement = &unplaced;

  graphic::view_t resolve() const { return parent.placed(*placement); }
};

template <class Node>
void walk(tree::simplex::container_t<Node>& nodes, tree::simplex::band_t band, const graphic::view_t& root,
          void (Node::*operation)(const graphic::view_t&)) {
  const auto link_to = [](const auto& node, const link_t& parent) {
    return link_t{parent.resolve(), &node->placement};
  };
  const auto visit = [&](const auto& node, const link_t& link) { (*node.*operation)(link.resolve()); };
  nodes.for_each_in(band, link_t{root}, link_to, visit);
}

}  // namespace

void container_t::add(const std::shared_ptr<base_node_t>& node) {
  pre_drawers_.add(std::dynamic_pointer_cast<pre::node_t>(node));
  drawers_.add(std::dynamic_pointer_cast<node_t>(node));
}

void container_t::remove(const base_node_t* node) {
  if (const auto* pre_drawer = dynamic_cast<const pre::node_t*>(node)) pre_drawers_.remove(pre_drawer);
  if (const auto* drawer = dynamic_cast<const node_t*>(node)) drawers_.remove(drawer);
}

void container_t::clear() {
  pre_drawers_.clear();
  drawers_.clear();
}

void container_t::draw() {
  const graphic::view_t root = graphic::screen_view();
  pre_draw(root);
  const graphic::flat_state_t flat;
  draw_range(root, all_orders.low, all_orders.high);
}

void container_t::pre_draw(const graphic::view_t& root) {
  walk(pre_drawers_, all_orders, root, &pre::node_t::pre_draw);
}

// A band samples by the nearest texel unless a drawer opens a filter of its own; the filters go back afterwards.
void container_t::draw_range(const graphic::view_t& root, int32_t low, int32_t high) {
  const graphic::scoped_filter_t filter(gfx::Filter::Point);
  const graphic::scoped_texture_t texture(0, nullptr);
  walk(drawers_, {low, high}, root, &node_t::draw);
}

}  // namespace velmo::drawer
