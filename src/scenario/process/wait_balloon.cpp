/*
 * Ties one balloon to one count in SceneHoldCount: showing it adds the hold, destroying it gives
 * the hold back, and finishing it only sets a flag that the next draw acts on.
 */
#include "scenario/process/wait_balloon.h"

#include <utility>

#include "menu/balloon/balloon.h"
#include "scenario/process/scene_waits.h"

namespace {

auto& wait_balloon = *new std::unique_ptr<CBalloon>;
bool finished = false;

}  // namespace

void ShowWaitBalloon(std::unique_ptr<CBalloon> balloon) {
  DestroyWaitBalloon();
  wait_balloon = std::move(balloon);
  finished = false;
  if (wait_balloon) ++SceneHoldCount;
}

bool HasWaitBalloon() { return wait_balloon != nullptr; }

void FinishWaitBalloon() { finished = true; }

void DrawWaitBalloon() {
  if (!wait_balloon) return;
  wait_balloon->Draw();
  if (finished) DestroyWaitBalloon();
}

void DestroyWaitBalloon() {
  // The pointer is emptied first, so a second call finds null and releases nothing.
  if (std::exchange(wait_balloon, nullptr)) ReleaseSceneHold();
}
