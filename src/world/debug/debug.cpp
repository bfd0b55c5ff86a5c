/*
 * Lets typed words switch an overlay and its entries on and off, and paints the entries that are
 * visible. `input` sets the flags that `draw` reads, and `draw` runs the callbacks in the order of
 * their keys. The text panel is itself such a callback: it collects the providers' lines, stacks
 * them upward from the bottom of the clip area and records its height.
 */
#include "world/debug/debug.h"

#include <limits>
#include <string>
#include <utility>

#include "base/screen/typed_keys.h"
#include "device/graphics/state/blends.h"
#include "device/graphics/state/guards.h"
#include "device/input/input.h"
#include "device/sound/cache/playback.h"
#include "platform/gfx/vertices.h"
#include "platform/host/keys.h"
#include "world/input/container.h"

namespace velmo {
namespace {

constexpr char text_panel_key = 't';
constexpr const char* visible_word = "visible";

constexpr int32_t font_height = 13;
constexpr int32_t line_height = 14;
constexpr uint32_t text_colour = 0xFF00FF00;
constexpr uint32_t panel_colour = 0x80000000;

bool is_menu_key_down() {
  const DIApplication* input = DIApplication::Instance();
  return input && input->keys.Down(scan_code::menu);
}

void toggle(bool& on) {
  on = !on;
  sound::play(on ? "se001" : "se002");
}

void draw_panel(gfx::Device& device, const math::Rect& area) {
  // An edge at 100 becomes 99.5, so that where pixel centres lie on whole coordinates no edge runs
  // through one.
  const auto [left, top, right, bottom] = math::RectF::from(area).moved_by(-0.5f, -0.5f);
  const auto corner = [](float x, float y) { return gfx::ScreenColorVertex{.x = x, .y = y, .color = panel_colour}; };
  const gfx::ScreenColorVertex corners[] = {corner(left, top), corner(right, top), corner(right, bottom),
                                            corner(left, bottom)};
  device.draw(gfx::Primitive::TriangleFan, corners);
}

}  // namespace

debug_t::debug_t() {
  inputter::node_t::set_order(std::numeric_limits<int32_t>::min() + 1);
  drawer::node_t::set_order(std::numeric_limits<int32_t>::max() - 1);
  // Bound to this very object, which therefore has to stay where it was built.
  entries[text_panel_key].callback = [this] { draw_text_panel(); };
}

void debug_t::input(core::step_input_t& step) {
  if (!step.active || !is_menu_key_down()) return;
  if (MatchTypedWord("debugdraw")) {
    toggle(enabled_);
    // `draw` returns early while the overlay is off, and would leave the old height standing.
    if (!enabled_) panel_height_ = 0;
  }
  // Does not use the word up, since `toggle_typed_entry` still has to match it with the key in
  // front, as in "tvisible".
  if (enabled_ && MatchTypedWordEx(visible_word, false)) toggle_typed_entry();
}

void debug_t::toggle_typed_entry() {
  for (auto& [key, entry] : entries) {
    if (MatchTypedWord(key + std::string(visible_word))) return toggle(entry.visible);
  }
  MatchTypedWord(visible_word);  // Forgets the word.
}

void debug_t::draw(const graphic::view_t&) {
  if (!enabled_) return;
  panel_height_ = 0;
  for (const auto& [key, entry] : entries) {
    if (entry.visible && entry.kind == entry_t::drawn && entry.callback) entry.callback();
  }
}

uint32_t debug_t::add_provider(provider_t provider) {
  if (!provider) return 0;
  // One above the highest id, so a new provider's line goes on top: ids 1 and 4 give 5. The first
  // gets 1, as 0 stands for no provider. Once the highest is removed, its id is given out again.
  const uint32_t next = providers_.empty() ? 0 : providers_.rbegin()->first + 1;
  const uint32_t id = next == 0 ? 1 : next;
  providers_[id] = std::move(provider);
  return id;
}

std::vector<basic_string_t> debug_t::collect_lines() const {
  std::vector<basic_string_t> lines;
  for (const auto& [id, provider] : providers_) {
    if (basic_string_t line = provider(); !line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

bool debug_t::ensure_font() {
  if (font_) return true;
  auto [result, font] = D3D_CreateFont(InitLogFont(FontFamily::Gothic, {.height = font_height, .antialiased = false}));
  // The font stays empty, so the next draw tries again.
  if (failed(result)) return false;
  font_ = std::move(font);
  font_->colour = text_colour;
  return true;
}

void debug_t::draw_text_panel() {
  const std::vector<basic_string_t> lines = collect_lines();
  gfx::Device* device = D3D_Device();
  if (lines.empty() || !device || !ensure_font()) return;

  gfx::State& state = device->state();
  const gfx::Scoped specular(state.specular, false);
  const gfx::Scoped lighting(state.lighting, false);
  const gfx::Scoped fog(state.fog.enabled, false);
  const gfx::Scoped depth_test(state.depth.test, false);
  const gfx::Scoped depth_write(state.depth.write, false);
  const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::Greater, 0});
  const graphic::scoped_blend_t blend(graphic::blend_index::alpha);
  const graphic::scoped_texture_t texture(0, nullptr);

  const math::Rect clip = inputter::pointer_clip();
  panel_height_ = static_cast<int32_t>(lines.size()) * line_height;
  // With a bottom of 480, three lines take 42 pixels: the panel starts at 437 and the lines at
  // 466, 452 and 438.
  draw_panel(*device, {clip.left, clip.bottom - panel_height_ - 1, clip.right, clip.bottom});
  int32_t y = clip.bottom;
  for (const basic_string_t& line : lines) {
    y -= line_height;
    font_->DrawText(clip.left + 1, y, line);
  }
}

}  // namespace velmo
