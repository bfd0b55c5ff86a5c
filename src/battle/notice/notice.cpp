#include "battle/notice/notice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/screen/screen.h"
#include "battle/hud/text_format.h"
#include "battle/staging/motion/reaction.h"
#include "battle/system/system.h"
#include "gamedata/text/text_table.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/pre_shared.h"
#include "vlib/object/suicidable.h"
#include "world/shape/font.h"
#include "world/shape/panel_drawer.h"
#include "world/shape/text_drawer.h"

namespace velmo::battle::notice {
namespace {

/// The heights between which the kinds lay their bands, from the middle of the screen.
constexpr float upper_y = -VirtualScreenHeight / 3.0f;
constexpr float lower_y = VirtualScreenHeight * 0.28f;

constexpr float band_height = 52;
constexpr float edge_height = 2;
constexpr uint32_t band_colour = 0xb0101828;
constexpr uint32_t edge_colour = 0xe0d8b060;
constexpr uint32_t text_colour = 0xffffffff;
constexpr uint32_t font_size = 30;
constexpr double fade_in = 0.25;
constexpr double fade_out = 0.35;
constexpr float slide = 48;  ///< How far the text comes from the right as the band fades in.
/// Kept free at each side of the screen: a longer text is drawn smaller.
constexpr float text_margin = 24;

namespace text {
constexpr int32_t stage_texts_format = 112;
constexpr int32_t first_default = 110;
constexpr int32_t second_default = 111;
}  // namespace text

std::array<kind_t, kind::count>& table() {
  static std::array<kind_t, kind::count> kinds = [] {
    std::array<kind_t, kind::count> made;
    made[kind::title].factor = 0.0f;
    made[kind::stage_texts].factor = 0.28f;
    made[kind::phase].factor = 0.55f;
    made[kind::action].factor = 1.0f;
    return made;
  }();
  return kinds;
}

/// The scale at which the text fits between the margins of the screen as it is drawn now, and 1 for a text that fits
/// as it is. A font's small sizes are a little wider than their share, so the size is sought in whole pixels.
float fitting_scale(shape::font_t& font, const basic_string_t& text) {
  const double room = (VirtualScreenWidth - 2 * text_margin) * ScreenScale;
  const auto width_at = [&](double pixels) {
    const Ref<D3DFont> sized = font.scaled(pixels / font_size);
    return sized ? sized->MeasureText(text.view()).width : 0;
  };
  const double full = font_size * ScreenScale;
  const double natural = width_at(full);
  if (natural <= room) return 1;
  double pixels = std::floor(full * room / natural);
  while (pixels > 1 && width_at(pixels) > room) --pixels;
  return static_cast<float>(pixels / full);
}

/// A band across the screen with the text in its middle. It lasts its seconds of battle time, the fades included,
/// and then shows the next of its kind.
class banner_t final : public drawer::node_t, public advancer::node_t, public suicidable_t {
 public:
  banner_t(std::weak_ptr<banner_t> self, system_t& system, int32_t kind, const kind_t& table_entry, entry_t entry)
      : kind_(kind), entry_(std::move(entry)) {
    placement.y = table_entry.y;
    placement.alpha = 0;
    const float width = static_cast<float>(std::max(ScreenWidth, VirtualScreenWidth) / ScreenScale) + 2 * edge_height;
    add(std::make_shared<shape::panel_drawer_t>(math::Vector2{}, math::Vector2{width, band_height}, band_colour));
    for (const float edge : {-0.5f, 0.5f}) {
      add(std::make_shared<shape::panel_drawer_t>(math::Vector2{0, edge * band_height},
                                                  math::Vector2{width, edge_height}, edge_colour));
    }
    const auto font = std::make_shared<shape::font_t>(font_size);
    const float scale = fitting_scale(*font, entry_.text);
    text_ = std::make_shared<shape::bordering_text_drawer_t>(font, entry_.text);
    text_->set_fit(shape::fit_x_t::center, shape::fit_y_t::middle).set_color(text_colour).set_scale({scale, scale});
    add(text_);

    const std::shared_ptr<banner_t> me(self);
    system.field.add(me);
    system.advancers.add(me);
    system.suicidables.adopt(me);
  }

  void draw(const graphic::view_t&) override {}

  void advance(const core::step_input_t& step) override {
    if (!step.running) return;
    elapsed_ += step.advance_dt;
    const double total = std::max(entry_.seconds, fade_in + fade_out);
    const double shown = std::clamp(std::min(elapsed_ / fade_in, (total - elapsed_) / fade_out), 0.0, 1.0);
    placement.alpha = shown;
    text_->placement.x = elapsed_ < fade_in ? slide * (1 - shown) : 0;
    if (elapsed_ < total) return;
    const int32_t kind = kind_;
    // The walk holds this banner a little longer: the next one need not wait for that.
    if (kind_t* const entry = find_kind(kind); entry && entry->banner.lock().get() == this) entry->banner.reset();
    suicide();
    build_banner(kind);
  }

 private:
  void add(std::shared_ptr<drawer::node_t> child) {
    drawer::node_t::children().add(child);
    children_.push_back(std::move(child));
  }

  int32_t kind_;
  entry_t entry_;
  double elapsed_ = 0;
  std::shared_ptr<shape::bordering_text_drawer_t> text_;
  std::vector<std::shared_ptr<drawer::node_t>> children_;
};

basic_string_t or_default(const basic_string_t& text, int32_t fallback) {
  return text.empty() ? get_bt_text_entry(fallback) : text;
}

}  // namespace

kind_t* find_kind(int32_t number) {
  if (number < 0 || number >= kind::count) return nullptr;
  return &table()[static_cast<size_t>(number)];
}

void post(system_t& system, int32_t number, basic_string_t text, double seconds) {
  kind_t* const kind = find_kind(number);
  if (!kind || text.empty()) return;
  if (kind->system != &system) {
    // What another battle left has gone with it.
    kind->queue.clear();
    kind->banner.reset();
    kind->shown = {};
  }
  kind->queue.push_back({std::move(text), seconds, 0});
  kind->system = &system;
  kind->y = upper_y + (lower_y - upper_y) * kind->factor;
  build_banner(number);
}

void build_banner(int32_t number) {
  kind_t* const kind = find_kind(number);
  if (!kind || !kind->system || !kind->banner.expired() || kind->queue.empty()) return;
  kind->shown = std::move(kind->queue.front());
  kind->queue.pop_front();
  kind->banner = pre_shared::make<banner_t>(*kind->system, number, *kind, kind->shown);
}

bool busy(int32_t number) {
  const kind_t* const kind = find_kind(number);
  return kind && (!kind->banner.expired() || !kind->queue.empty());
}

void show_stage_notice(system_t& system) {
  // As long as an action's banners of the same length.
  const auto seconds = motion::active_reaction_t::banner_seconds;
  post(system, kind::title, system.stage_title, seconds(system.stage_title));
  const basic_string_t first = or_default(system.stage_texts[0], text::first_default);
  const basic_string_t second = or_default(system.stage_texts[1], text::second_default);
  basic_string_t texts(
      format_bt_text(get_bt_text_entry(text::stage_texts_format).view(), {first.view(), second.view()}));
  post(system, kind::stage_texts, texts, seconds(texts));
}

void release_banners() {
  for (kind_t& kind : table()) {
    kind.queue.clear();
    kind.system = nullptr;
    kind.banner.reset();
    kind.shown = {};
  }
}

}  // namespace velmo::battle::notice
