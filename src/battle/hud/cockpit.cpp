/*
 * Builds and updates the display over a unit's head. A refresh sorts the unit's conditions into
 * the anger mark and a set of icon images, while percentages and messages are queued by callers
 * and turned into pictures just before drawing. The parts disappear when their last owner lets go:
 * the cockpit owns the marker, icons and anger mark, a caller owns its percentage, and the
 * system's list of suicidables owns messages and hide tokens until their time is up. The cockpit
 * therefore watches those last three through weak references and treats an expired one as
 * finished.
 */
#include "battle/hud/cockpit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/hud/text_format.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/tables/images.h"
#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"
#include "world/shape/text_drawer.h"

namespace velmo::battle::unit {
namespace {

// Negative because up is negative y: a body height of 2 becomes -33, a point 33 units above the
// origin.
constexpr float body_to_cockpit = -16.5f;

namespace image {
constexpr int32_t player_marker = 512;
constexpr int32_t other_marker = 513;
constexpr int32_t condition_plate = 521;
constexpr int32_t anger_frames[] = {25, 26};
// A percentage: the pictures of its digits from that of 0 on, and the digit and second images on either side.
constexpr int32_t gain_base = 100;
constexpr int32_t loss_base = 120;
constexpr int32_t gain_digit = 110;
constexpr int32_t loss_digit = 131;
constexpr int32_t gain_second = 112;
constexpr int32_t loss_second = 132;
constexpr int32_t first_condition = 600;
}  // namespace image

namespace order {
constexpr int32_t marker = 1;
// Plate and icon sit at the same offset, so their orders must differ to settle which covers the
// other.
constexpr int32_t plate = 2;
constexpr int32_t icon = 3;
constexpr int32_t anger = 4;
constexpr int32_t percentage = 5;
constexpr int32_t message = 6;
}  // namespace order

constexpr uint32_t condition_kind = 0x11;  ///< The top byte of a condition's id.
constexpr int32_t highest_anger_condition = 0x11000106;
constexpr uint32_t displayed_condition_flag = 0x20;
constexpr int32_t last_numbered_icon = 22;

/// The conditions whose icons do not follow their numbers.
constexpr struct {
  int32_t condition, image;
} own_icons[] = {{0x11000105, 615}, {highest_anger_condition, 617}, {0x1100010A, 612}};
constexpr float marker_x = 32;
constexpr float icon_scale = 0.8f;
constexpr double icon_cycle = 0.75;
constexpr double anger_frame_seconds = 0.3;
constexpr float anger_side_factor = 0.333f;
constexpr float anger_height_factor = 0.95f;
constexpr float percentage_height_factor = 0.5f;
constexpr float message_height_factor = 0.4f;
constexpr double message_seconds = 2.0;
// Measured in time left: of its 2 seconds a message has the first 0.75 to itself, after which a
// waiting one may take its place.
constexpr double message_replaceable_below = 1.25;
constexpr double message_fade = 0.75;
constexpr uint32_t message_font_size = 30;
constexpr uint32_t speaker_font_size = 13;
constexpr FontFamily message_font = FontFamily::Meiryo;
constexpr int32_t speaker_label_text = 11;
constexpr float speaker_rise = -0.4f;

std::shared_ptr<shape::image_drawer_t> make_image(int32_t id, int32_t order, math::Vector2 offset) {
  auto image = std::make_shared<shape::image_drawer_t>(offset, battle::find_image_info(id));
  image->drawer::node_t::set_order(order);
  return image;
}

bool is_displayed_condition(int32_t id) {
  // The shift is done unsigned, as a signed one would fill the top with sign bits for a negative
  // id. Ids of another kind are turned away before the table is searched.
  if ((static_cast<uint32_t>(id) >> 24) != condition_kind) return false;
  const condition_record_t* record = find_condition(id);
  return record && record->has(displayed_condition_flag);
}

}  // namespace

int32_t condition_icon_image(int32_t condition_id) {
  // The table goes first because its ids fall outside the numbered range: 0x11000105 has the low
  // part 261 and would otherwise give 0. An id such as 0x11000010 has the low part 16 and gives
  // 616, while 0x11FFFFFF has -1 and gives no icon.
  for (const auto& own : own_icons) {
    if (own.condition == condition_id) return own.image;
  }
  // The low 24 bits, sign-extended from bit 23.
  const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(condition_id) << 8) >> 8;
  if (low >= 0 && low <= last_numbered_icon) return image::first_condition + low;
  return 0;
}

/// Hides the condition icons until its time has run out.
class unit_t::cockpit_t::head_hide_t : public advancer::node_t, public suicidable_t {
 public:
  explicit head_hide_t(double seconds) : remaining_(seconds) {}

  void advance(const core::step_input_t& step) override {
    remaining_ -= step.dt;
    if (remaining_ <= 0) suicide();
  }

 private:
  double remaining_;
};

/// A part over the unit's head.
class unit_t::cockpit_t::head_t {
 public:
  explicit head_t(cockpit_t& owner) : owner(&owner) {}
  virtual ~head_t() = default;

  cockpit_t* owner;
};

/// Two pictures that take turns every 0.3 s, on the side of the head that the model faces.
class unit_t::cockpit_t::angry_t : public head_t, public advancer::node_t {
 public:
  explicit angry_t(cockpit_t& owner) : head_t(owner) {
    const std::shared_ptr<unit_t> unit = owner.unit.lock();
    if (unit) model_ = unit->puppet->model();
    // The model is held weakly, as it may go before the mark does; without one the mark counts as
    // not mirrored.
    if (const auto model = model_.lock()) flipped_ = model->mirrored();
    side_distance_ = owner.width_value() * anger_side_factor;
    for (const int32_t id : image::anger_frames) {
      auto frame = make_image(id, order::anger, {});
      frame->placement.alpha = 0;
      owner.drawer::node_t::children().add(frame);
      frames_.push_back(frame);
    }
    // With the last frame as the current one and the timer at 0, the first advance wraps round to
    // frame 0 and shows it. Until then both frames are transparent.
    frame_ = static_cast<int32_t>(frames_.size()) - 1;
    place();
  }

  void advance(const core::step_input_t& step) override {
    timer_ -= step.dt;
    if (timer_ <= 0) {
      frame_ = (frame_ + 1) % static_cast<int32_t>(frames_.size());
      timer_ = anger_frame_seconds;
      for (const auto& frame : frames_) frame->placement.alpha = 0;
      frames_[frame_]->placement.alpha = 1;
    }
    if (const auto model = model_.lock(); model && model->mirrored() != flipped_) {
      flipped_ = model->mirrored();
      place();
    }
  }

 private:
  void place() {
    // The side distance is negative like the body width, so an unmirrored model puts the mark at
    // positive x: a body width of 2 gives -33, a distance of about -11 and an offset of about +11.
    const math::Vector2 offset{(flipped_ ? 1.0f : -1.0f) * side_distance_, owner->height_value() * anger_height_factor};
    for (const auto& frame : frames_) frame->set_offset(offset);
  }

  std::vector<std::shared_ptr<shape::image_drawer_t>> frames_;
  int32_t frame_ = 0;
  double timer_ = 0;
  std::weak_ptr<puppet::puppet3d_t> model_;
  float side_distance_ = 0;
  bool flipped_ = false;
};

/// The icons of the displayed conditions on a plate; with several, they take turns every 0.75 s.
class unit_t::cockpit_t::condition_t : public head_t, public advancer::node_t {
 public:
  using head_t::head_t;

  // Replaces the icons in ascending order of image, but starts with the one now in front if it is
  // still among them, so that a refresh does not jump back to the first icon.
  void set(const std::set<int32_t>& images) {
    const int32_t front = queue_.empty() ? 0 : queue_.front();
    queue_.assign(images.begin(), images.end());
    show(front);
  }

  /// Hides or shows the icons again as the head-hide tokens say.
  void recheck() { show(queue_.empty() ? 0 : queue_.front()); }

  void advance(const core::step_input_t& step) override {
    timer_ += step.dt;
    if (timer_ >= icon_cycle && queue_.size() >= 2) {
      // The remainder carries over, which keeps the rhythm steady at uneven step lengths. A step
      // that brings the timer to 1.6 leaves 0.1 and still turns the queue by one icon.
      timer_ = std::fmod(timer_, icon_cycle);
      std::rotate(queue_.begin(), queue_.begin() + 1, queue_.end());
      // The queue keeps turning while hidden, without building pictures. Nothing announces the end
      // of a hide token, so the other branch asks again in the steps without a turn.
      if (!hidden_) place(queue_.front());
    } else if (hidden_) {
      recheck();
    }
  }

 private:
  void show(int32_t image) {
    if (queue_.empty() || owner->head_hidden()) {
      release();
      // Remembers whether there are icons to bring back once the head is free again; an empty
      // queue has none.
      hidden_ = !queue_.empty();
      return;
    }
    hidden_ = false;
    if (!plate_) {
      plate_ = make_image(image::condition_plate, order::plate, {0, owner->height_value()});
      plate_->set_scale({icon_scale, icon_scale});
      owner->drawer::node_t::children().add(plate_);
    }
    // Rotating keeps the cyclic order: 601, 604, 607 with 604 in front becomes 604, 607, 601. An
    // image that is no longer queued leaves the order as it is.
    if (const auto found = std::find(queue_.begin(), queue_.end(), image); found != queue_.end()) {
      std::rotate(queue_.begin(), found, queue_.end());
    }
    place(queue_.front());
  }

  void place(int32_t image) {
    // The assignment lets go of the previous icon, so the new one replaces it instead of piling up
    // on the same spot.
    icon_ = make_image(image, order::icon, {0, owner->height_value()});
    icon_->set_scale({icon_scale, icon_scale});
    owner->drawer::node_t::children().add(icon_);
  }

  void release() {
    plate_.reset();
    icon_.reset();
  }

  std::shared_ptr<shape::image_drawer_t> plate_;
  std::shared_ptr<shape::image_drawer_t> icon_;
  std::deque<int32_t> queue_;
  double timer_ = 0;
  bool hidden_ = false;
};

/// A line of speech with the speaker's name above it. It lasts two seconds and fades in its last 0.75.
class unit_t::cockpit_t::message_t : public drawer::node_t, public advancer::node_t, public suicidable_t {
 public:
  message_t(const cockpit_t& owner, const queued_message_t& entry) {
    placement.y = owner.height_value() * message_height_factor;
    drawer::node_t::set_order(order::message);
    const auto body_font = std::make_shared<shape::font_t>(message_font_size, message_font);
    if (!entry.speaker.empty()) {
      // The name is measured in the font of the message, not in its own smaller one. A height of
      // 30 lifts the label by 12; without a font to measure with, it is not lifted.
      const Ref<D3DFont> measuring = body_font->scaled(1.0);
      const float height = measuring ? static_cast<float>(measuring->MeasureText(entry.speaker.view()).height) : 0;
      const basic_string_t label(format_bt_text(get_bt_text_entry(speaker_label_text).view(), {entry.speaker.view()}));
      add_text(std::make_shared<shape::font_t>(speaker_font_size, message_font), label, 0xffffffff,
               {0, speaker_rise * height}, shape::fit_y_t::baseline);
    }
    add_text(body_font, entry.text, entry.colour, {}, shape::fit_y_t::middle);
  }

  void draw(const graphic::view_t&) override {}

  void advance(const core::step_input_t& step) override {
    remaining_ -= step.dt;
    // Full until 0.75 seconds are left, then falling in a straight line: 0.3 seconds left give
    // 0.4. The lower bound matters in the last step, which may overshoot below zero.
    if (remaining_ < message_fade) placement.alpha = std::max(0.0, remaining_ / message_fade);
    if (remaining_ <= 0) suicide();
  }

  double remaining() const { return remaining_; }

 private:
  void add_text(std::shared_ptr<shape::font_t> font, const basic_string_t& text, uint32_t colour, math::Vector2 offset,
                shape::fit_y_t fit) {
    auto drawer = std::make_shared<shape::bordering_text_drawer_t>(std::move(font), text, offset);
    drawer->set_fit(shape::fit_x_t::center, fit).set_color(colour);
    drawer::node_t::children().add(drawer);
    // Keeps the text drawers alive as long as the message.
    children_.push_back(std::move(drawer));
  }

  std::vector<std::shared_ptr<drawer::node_t>> children_;
  double remaining_ = message_seconds;
};

// The shared owner behind `self` must already exist when this runs: making a shared pointer from
// an expired weak one throws std::bad_weak_ptr. An immobile object starts out quiet in both
// respects.
unit_t::cockpit_t::cockpit_t(std::weak_ptr<cockpit_t> self, system_t& system, unit_t& unit)
    : system(&system),
      unit(unit.weak_from_this()),
      side(unit.side),
      quiet{static_cast<bool>(unit.flags & flag::immobile_object),
            static_cast<bool>(unit.flags & flag::immobile_object)},
      self_(std::move(self)),
      width_value_(unit.body_width * body_to_cockpit),
      height_value_(unit.body_height * body_to_cockpit) {
  system.field.add(std::shared_ptr<cockpit_t>(self_));
}

unit_t::cockpit_t::~cockpit_t() = default;

// Hidden as long as one token lives, so the longest hide wins. Trimming works from the back: after
// hides of 1 and then 3 seconds, the first expires behind a living one and stays in the list,
// which is why the rest is still tested one by one.
bool unit_t::cockpit_t::head_hidden() {
  while (!head_hides_.empty() && head_hides_.back().expired()) head_hides_.pop_back();
  return std::any_of(head_hides_.begin(), head_hides_.end(), [](const auto& token) { return !token.expired(); });
}

void unit_t::cockpit_t::refresh(const std::vector<int32_t>& conditions) {
  if (quiet[1]) {
    clear();
    return;
  }
  shown_ = true;
  // Made anew at each refresh; the assignment drops the marker before it.
  side_marker_ =
      make_image(side == side::player ? image::player_marker : image::other_marker, order::marker, {marker_x, 0});
  drawer::node_t::children().add(side_marker_);
  if (conditions.empty()) {
    conditions_.reset();
    angry_.reset();
    return;
  }
  bool angry = false;
  // A set, so that conditions with the same image share one icon.
  std::set<int32_t> images;
  for (const int32_t id : conditions) {
    // This condition has its own mark and is kept out of the icons, although the icon table knows
    // an image for it.
    if (id == highest_anger_condition) {
      angry = true;
    } else if (is_displayed_condition(id)) {
      if (const int32_t image = condition_icon_image(id)) images.insert(image);
    }
  }
  if (images.empty()) {
    conditions_.reset();
  } else {
    // An existing part is kept and given the new images, which preserves its timer and the icon on
    // show. The anger mark below is likewise left running.
    if (!conditions_) {
      conditions_ = std::make_shared<condition_t>(*this);
      system->advancers.add(conditions_);
    }
    conditions_->set(images);
  }
  if (!angry) {
    angry_.reset();
  } else if (!angry_) {
    angry_ = std::make_shared<angry_t>(*this);
    system->advancers.add(angry_);
  }
}

void unit_t::cockpit_t::clear() {
  shown_ = false;
  // Callers may still hold their percentages, so the numbers are dropped and the living entries
  // stay. Forgetting the displayed one as well lets the newest be built again once a refresh has
  // set `shown_`.
  for (const std::weak_ptr<affinity_t>& entry : affinities_) {
    if (const std::shared_ptr<affinity_t> affinity = entry.lock()) affinity->number.reset();
  }
  std::erase_if(affinities_, [](const auto& entry) { return entry.expired(); });
  displayed_affinity_.reset();
  conditions_.reset();
  side_marker_.reset();
  if (quiet[1]) angry_.reset();
}

void unit_t::cockpit_t::hide_head(double seconds) {
  // Written as a negation so that NaN is turned away too; a token with NaN seconds would never run
  // out.
  if (!(seconds > 0)) return;
  while (!head_hides_.empty() && head_hides_.back().expired()) head_hides_.pop_back();
  const auto token = std::make_shared<head_hide_t>(seconds);
  system->advancers.add(token);
  system->suicidables.adopt(token);
  head_hides_.push_back(token);
  // Hides the icons at once instead of at a later turn of the queue.
  if (conditions_) conditions_->recheck();
}

// Rounds to whole percent: 0.256 becomes 26 and -0.3 becomes -30. The cockpit keeps a weak
// reference, so a caller that discards the result shows nothing.
std::shared_ptr<unit_t::cockpit_t::affinity_t> unit_t::cockpit_t::show_affinity(float fraction) {
  if (quiet[0]) return nullptr;
  while (!affinities_.empty() && affinities_.back().expired()) affinities_.pop_back();
  // A fraction that is not a number shows 0, one beyond the integers the nearest end.
  auto affinity = std::make_shared<affinity_t>(math::saturate(std::nearbyint(fraction * 100.0f)));
  affinities_.push_back(affinity);
  return affinity;
}

void unit_t::cockpit_t::push_message(uint32_t colour, const basic_string_t& speaker, const basic_string_t& text) {
  if (!quiet[0]) messages_.push_back({colour, speaker, text});
}

void unit_t::cockpit_t::draw(const graphic::view_t&) {}

void unit_t::cockpit_t::pre_draw(const graphic::view_t&) {
  // Percentages wait until the cockpit is shown; messages appear regardless.
  if (shown_) show_newest_affinity();
  show_next_message();
}

void unit_t::cockpit_t::show_newest_affinity() {
  while (!affinities_.empty() && affinities_.back().expired()) affinities_.pop_back();
  if (affinities_.empty()) return;
  const std::shared_ptr<affinity_t> newest = affinities_.back().lock();
  // Already built, so the number is not made again for every frame. When the newest expires, the
  // one before it comes to the back and no longer matches.
  if (newest == displayed_affinity_.lock()) return;
  displayed_affinity_ = newest;
  // Zero takes the pictures of a loss.
  const bool gain = newest->value >= 1;
  const int32_t base = gain ? image::gain_base : image::loss_base;
  auto number = std::make_shared<shape::image_number_drawer_t>(
      base, base, math::Vector2{0, height_value_ * percentage_height_factor});
  // Widened before taking the absolute value, since the lowest 32-bit integer has no positive
  // counterpart in 32 bits.
  number->set_affixes(gain ? image::gain_digit : image::loss_digit, gain ? image::gain_second : image::loss_second)
      .set_value(static_cast<uint32_t>(std::abs(int64_t{newest->value})));
  number->drawer::node_t::set_order(order::percentage);
  drawer::node_t::children().add(number);
  newest->number = std::move(number);
}

void unit_t::cockpit_t::show_next_message() {
  if (messages_.empty()) return;
  if (const std::shared_ptr<message_t> shown = displayed_message_.lock()) {
    // The queue waits here, and at most one message leaves it per call. In a steady stream, each
    // message thus gets about 0.75 seconds before the next one ends it.
    if (shown->remaining() >= message_replaceable_below) return;
    shown->suicide();
  }
  const auto message = std::make_shared<message_t>(*this, messages_.front());
  messages_.pop_front();
  drawer::node_t::children().add(message);
  system->advancers.add(message);
  // This adoption keeps the message alive after the local pointer is gone, as the cockpit itself
  // stores it weakly.
  system->suicidables.adopt(message);
  displayed_message_ = message;
}

}  // namespace velmo::battle::unit
