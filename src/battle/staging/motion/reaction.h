#pragma once

#include "battle/rules/reactions.h"
#include "battle/staging/motion/node.h"

namespace velmo::battle::motion {

/// Delivers what one reaction code of an action left behind, in this order: the passives shown on cockpits, banners,
/// sounds, voices, voice lines, immediate effects and the fading in of called units; then lets go of what it kept
/// alive. Meant to run once.
class active_reaction_t final : public node_t {
 public:
  explicit active_reaction_t(const activeinf::reaction_bundle_t& reaction) : reaction_(reaction) {}

  void run(const pointer_t& self) override;

  /// How long a banner shows: a second, and a second more for each 20 bytes of text beyond 10, up to two.
  static double banner_seconds(const basic_string_t& text);

 private:
  void show_passives();
  void show_banners();
  void play_sounds();
  void install_effects();
  void fade_in_calls();

  activeinf::reaction_bundle_t reaction_;
};

}  // namespace velmo::battle::motion
