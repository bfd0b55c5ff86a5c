#include "device/mesh/object_handler.h"

#include "device/mesh/object.h"

void D3DObjectHandler::HandleCallback(size_t track, const mesh::AnimationSet& set, const mesh::CallbackKey& key) {
  D3DObject::Animation& animation = owner_.animation_;
  if (!animation.track_fires[track]) return;

  const AnimationEvent* const event = key.event ? &animation.event_tables.at(set.name()).events[*key.event] : nullptr;
  if (!event && PlaysOnce(set)) HoldLastPose();

  if (event && event->sound) {
    event->sound->Play();
  } else if (const D3DObject::EventCallback callback = owner_.event_callback_) {
    // It is a copy, because the callback may replace itself.
    callback(owner_, set.name(), event);
  }
}

bool D3DObjectHandler::PlaysOnce(const mesh::AnimationSet& set) const {
  const AnimationEventTables& tables = owner_.animation_.event_tables;
  if (tables.empty()) return owner_.animation_.one_shot;
  const auto table = tables.find(set.name());
  return table != tables.end() && table->second.playback == mesh::Playback::Once;
}

void D3DObjectHandler::HoldLastPose() {
  D3DObject::Animation& animation = owner_.animation_;
  // A track that is still fading out would take the frames back once the current one has stopped.
  for (mesh::Track& track : animation.controller->tracks()) track.enabled = false;

  mesh::Track& current = animation.controller->tracks()[animation.track];
  current.enabled = true;
  current.position = animation.period;
  current.speed = 1;
  current.weight = 1;
  animation.controller->pose();
  owner_.ResetAnimation();
}
