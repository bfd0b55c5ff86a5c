/*
 * Turns a show call into a panel set with a handle, and gives the set to the renderer of its
 * style. find_or_make takes that renderer from a cache or makes one and joins it to the owner. The
 * caches hold weak pointers, as the sets do to their handles, so the caller's handle alone decides
 * how long panels stay. A renderer that runs out of sets clears its own cache entry through the
 * callback it was made with. The geo panels bypass the caches.
 */
#include "battle/grid/panels/show_panels.h"

#include <map>
#include <memory>

#include "battle/grid/panels/geo_panels.h"
#include "battle/grid/panels/image_panel_renderer.h"
#include "battle/grid/panels/line_renderer.h"
#include "battle/grid/panels/pulse_panel_renderer.h"
#include "battle/grid/panels/solid_panel_renderer.h"
#include "vlib/object/pre_shared.h"
#include "world/core/core.h"

namespace velmo::grid {
namespace {

constexpr uint32_t plain_colour = 0xFFFFFFFF;
constexpr uint32_t grey_colour = 0xFF808080;

/// The renderers in use, by style. They hold themselves in their scenes; these only find them.
struct caches_t {
  std::weak_ptr<line_renderer_t> line;
  std::map<solid_panel_renderer_t::style_t, std::weak_ptr<solid_panel_renderer_t>> solid;
  std::map<image_panel_renderer_t::style_t, std::weak_ptr<image_panel_renderer_t>> image;
  std::map<grid_i, std::weak_ptr<pulse_panel_renderer_t>> pulse;
};

caches_t& caches() {
  // Static, because the callbacks made by forgetting keep references to these maps for as long as
  // their renderers live.
  static caches_t cached;
  return cached;
}

/// The renderer of a style, made and entered into the owner's scene when there is none.
template <class Renderer, class Make>
std::shared_ptr<Renderer> find_or_make(std::weak_ptr<Renderer>& cached, core::core_t& owner, Make make) {
  // A live renderer is returned whatever the owner: it stays in the scene that it joined first.
  if (auto renderer = cached.lock()) return renderer;
  std::shared_ptr<Renderer> renderer = make();
  // Joining hands ownership to the scene; the cache entry alone would let the renderer die on
  // return.
  renderer->join(owner, renderer);
  cached = renderer;
  return renderer;
}

/// A handle that shows the cells through the renderer that `find` gives, or nothing when no cell is left.
template <class Find>
panel_handle_t show(std::vector<grid_i>& cells, bool every_cell, Find find) {
  if (!every_cell) prepare_cells(cells);
  auto handle = std::make_shared<virtual_t>();
  // A list that filtering has emptied must not be added, since a set without cells means the whole
  // grid. For cells that all lie outside, the caller gets a valid handle, and no renderer is
  // looked up or made.
  if (every_cell || !cells.empty()) find()->add_set({handle, every_cell ? std::vector<grid_i>() : cells});
  return handle;
}

// The callback that removes a renderer's entry. The key is copied into it, and the entry goes only
// if it is expired or still names the caller, so a newer renderer under the same key keeps its
// place.
template <class Map>
auto forgetting(Map& map, typename Map::key_type key) {
  return [&map, key](const panel_renderer_t* self) {
    const auto found = map.find(key);
    if (found != map.end() && (found->second.expired() || found->second.lock().get() == self)) map.erase(found);
  };
}

std::shared_ptr<line_renderer_t> line_renderer(core::core_t& owner) {
  return find_or_make(caches().line, owner, [] {
    return std::make_shared<line_renderer_t>([](const panel_renderer_t* self) {
      // The same check for the single line slot: a newer renderer is left alone.
      if (caches().line.lock().get() == self) caches().line.reset();
    });
  });
}

std::shared_ptr<image_panel_renderer_t> image_renderer(core::core_t& owner, image_panel_renderer_t::style_t style) {
  auto& map = caches().image;
  // The index operator adds an empty entry for a new style, which find_or_make then fills through
  // the reference; map references survive later insertions.
  return find_or_make(map[style], owner,
                      [&] { return std::make_shared<image_panel_renderer_t>(style, forgetting(map, style)); });
}

}  // namespace

panel_handle_t show_all_cell_lines(core::core_t& owner) {
  std::vector<grid_i> none;
  return show(none, true, [&] { return line_renderer(owner); });
}

panel_handle_t show_cell_lines(core::core_t& owner, std::vector<grid_i>& cells) {
  return show(cells, false, [&] { return line_renderer(owner); });
}

panel_handle_t show_solid_panels(core::core_t& owner, uint32_t colour, std::vector<grid_i> cells) {
  // The list is this function's own copy, so sorting it in place leaves the caller's untouched.
  return show_solid_panels_keyed(owner, colour, cells, solid_draw_key);
}

panel_handle_t show_solid_panels_keyed(core::core_t& owner, uint32_t colour, std::vector<grid_i>& cells,
                                       int32_t draw_key) {
  const solid_panel_renderer_t::style_t style{colour, draw_key};
  return show(cells, false, [&] {
    auto& map = caches().solid;
    return find_or_make(map[style], owner,
                        [&] { return std::make_shared<solid_panel_renderer_t>(style, forgetting(map, style)); });
  });
}

panel_handle_t show_image_panels(core::core_t& owner, int32_t image_id, std::vector<grid_i> cells, int32_t draw_key) {
  return show(cells, false, [&] { return image_renderer(owner, {image_id, plain_colour, draw_key}); });
}

panel_handle_t show_grey_image_panels(core::core_t& owner, std::vector<grid_i>& cells, int32_t draw_key) {
  return show(cells, false, [&] { return image_renderer(owner, {panel_image_id, grey_colour, draw_key}); });
}

panel_handle_t show_image_panels_high(core::core_t& owner, std::vector<grid_i> cells) {
  return show_image_panels(owner, panel_image_id, std::move(cells), high_image_draw_key);
}

panel_handle_t show_image_panels_low(core::core_t& owner, std::vector<grid_i> cells) {
  return show_image_panels(owner, panel_image_id, std::move(cells), low_image_draw_key);
}

panel_handle_t show_pulse_panels(core::core_t& owner, grid_i centre, std::vector<grid_i> cells) {
  return show_pulse_panels_in_place(owner, centre, cells);
}

panel_handle_t show_pulse_panels_in_place(core::core_t& owner, grid_i centre, std::vector<grid_i>& cells) {
  // Calls with the same centre share one renderer and merge their cells. Each further set makes it
  // rebuild, which starts its rings over with a warm-up.
  return show(cells, false, [&] {
    auto& map = caches().pulse;
    return find_or_make(map[centre], owner,
                        [&] { return std::make_shared<pulse_panel_renderer_t>(centre, forgetting(map, centre)); });
  });
}

panel_handle_t show_geo_panels(core::core_t& owner, std::span<const uint32_t> colours) {
  if (colours.empty()) return nullptr;
  // Each call makes panels of its own, even for the same colours.
  auto handle = std::make_shared<virtual_t>();
  const auto panels = std::make_shared<geo_panels_t>(owner, colours, handle);
  owner.advancers.add(panels);
  owner.suicidables.adopt(panels);
  return handle;
}

// Drops only weak pointers: renderers already in a scene go on with their sets, and their
// callbacks later find no entry or one of a newer renderer, which they leave.
void forget_panel_renderers() { caches() = {}; }

}  // namespace velmo::grid
