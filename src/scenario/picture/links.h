#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CSprite;

/// The places in `Link::animations`.
namespace link_state {
enum : size_t { normal, hover, pressed, hover_once, released, count };
}  // namespace link_state

/// A picture that the player can choose.
struct Link {
  std::string visual;
  int32_t group = 0;                    ///< Links of one group light up together. Choosing one sets "Code" to it.
  std::vector<std::string> animations;  ///< By `link_state`. The later states may be missing.
};

inline std::vector<Link> Links;

/// Scripts start a choice among the links, and the script process carries it out. `LinkChoice = {}` switches it off.
struct LinkChoiceState {
  bool active = false;
  bool cancel_allowed = false;
  std::optional<size_t> current;  ///< An index into `Links`.
};

inline LinkChoiceState LinkChoice;

/// For a sprite that has moved: if it is a link, the window learns anew what lies under the pointer.
void RefreshLinkHover(const CSprite& sprite);
