/*
 * Keeps a map from a running number to each sprite that has an entry, so that walking it in key
 * order visits the oldest first.
 */
#include "device/sprite/sprite_list.h"

#include <map>

namespace {

uint64_t next_place = 0;

// Never destroyed, since global sprites leave it as the process ends.
std::map<uint64_t, ISprite*>& Sprites() {
  static auto& sprites = *new std::map<uint64_t, ISprite*>;
  return sprites;
}

}  // namespace

SpriteList::Entry::Entry(ISprite& sprite) : place_(next_place++) { Sprites()[place_] = &sprite; }

SpriteList::Entry::~Entry() { Sprites().erase(place_); }

void SpriteList::ForEach(const std::function<void(ISprite&)>& visit) {
  const uint64_t end = next_place;
  for (auto next = Sprites().begin(); next != Sprites().end() && next->first < end;) {
    const auto [place, sprite] = *next;
    visit(*sprite);
    // Looked up afresh by key, since the visit may have erased this sprite or its neighbours and
    // left an iterator dangling.
    next = Sprites().upper_bound(place);
  }
}
