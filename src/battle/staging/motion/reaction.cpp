#include "battle/staging/motion/reaction.h"

#include <algorithm>

#include "battle/hud/cockpit.h"
#include "battle/notice/notice.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/marks/mark.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "device/sound/cache/playback.h"
#include "gamedata/tables/ids.h"
#include "gamedata/text/text_table.h"
#include "gamedata/voice/voice_playback.h"
#include "vlib/node/fader.h"

namespace velmo::battle::motion {
namespace {

/// Colour of a reaction's cockpit message: opaque white.
constexpr int32_t message_value = -1;
constexpr double shortest_banner = 1;
constexpr double longest_banner = 2;
constexpr double banner_base_bytes = 10;
constexpr double banner_bytes_per_second = 20;
constexpr double fade_in_seconds = 0.5;

}  // namespace

double active_reaction_t::banner_seconds(const basic_string_t& text) {
  const double seconds = 1 + (static_cast<double>(text.size()) - banner_base_bytes) / banner_bytes_per_second;
  return std::clamp(seconds, shortest_banner, longest_banner);
}

void active_reaction_t::run(const pointer_t&) {
  show_passives();
  show_banners();
  play_sounds();
  for (const auto& voice : reaction_.voices) {
    if (voice->participant) voice->participant->play_voice(voice->value);
  }
  for (const auto& line : reaction_.speaks) sound::play_voice(line->voices, 1, 0);
  install_effects();
  fade_in_calls();
  reaction_.kept.clear();
}

/// The record names only the passive: its name is the message, without a title, as a treasure's notice shows the
/// item's. It shows on the unit that the record names first, or else on the other.
void active_reaction_t::show_passives() {
  for (const auto& passive : reaction_.passives) {
    // A condition shows nothing here, though it has a name: its icon over the unit tells of it.
    if (class_of(passive->passive_id) == id_class_t::condition) continue;
    const basic_string_t& name = get_bt_text(passive->passive_id);
    const std::shared_ptr<unit::unit_t>& unit = passive->shown_on ? passive->shown_on : passive->other;
    if (name.empty() || !unit || !unit->cockpit || !unit->cockpit->shown()) continue;
    unit->cockpit->push_message(static_cast<uint32_t>(message_value), {}, name);
  }
}

void active_reaction_t::show_banners() {
  if (!system) return;
  for (const auto& banner : reaction_.texts) {
    notice::post(*system, banner->number, banner->text, banner_seconds(banner->text));
  }
}

void active_reaction_t::play_sounds() {
  for (const auto& name : reaction_.effect_names) sound::play(name->value, 1, 0);
}

void active_reaction_t::install_effects() {
  for (const auto& effect : reaction_.immediates) {
    if (!effect->participant) continue;
    single_marker_t marker(*effect->participant);
    install_effect({effect->kind, effect->value}, marker, true);
  }
}

void active_reaction_t::fade_in_calls() {
  if (!system) return;
  for (const auto& call : reaction_.calls) {
    const std::shared_ptr<double>& alpha = call->fade;
    if (!alpha) continue;
    auto fader = std::make_shared<core::fader_t<double>>(fade_in_seconds, 0.0, 1.0, [alpha](double v) { *alpha = v; });
    system->advancers.add(fader);
    system->suicidables.adopt(fader);
  }
  reaction_.calls.clear();
}

}  // namespace velmo::battle::motion
