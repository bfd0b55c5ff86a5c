#pragma once

#include <cstddef>

#include "platform/mesh/animation/animation_set.h"

class D3DObject;

/// Acts on the keys that a `D3DObject`'s animation passes: plays sounds, calls back, and ends what plays only once.
class D3DObjectHandler {
 public:
  explicit D3DObjectHandler(D3DObject& owner) : owner_(owner) {}

  /// A key without an event is the one shortly before the set's end.
  void HandleCallback(size_t track, const mesh::AnimationSet& set, const mesh::CallbackKey& key);

 private:
  bool PlaysOnce(const mesh::AnimationSet& set) const;
  void HoldLastPose();

  D3DObject& owner_;
};
