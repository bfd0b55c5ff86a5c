/*
 * Keeps the scene's list of visuals in order, searches it, and steps or removes its entries.
 * UpdateVisuals sorts first and steps in that order, so a priority changed by a command counts
 * from the next sort. The searches walk the same list, so the last sort decides which of several
 * matches they give.
 */
#include "scenario/picture/scene_visuals.h"

#include <iterator>
#include <utility>

#include "base/time/timer.h"
#include "platform/text/sjis.h"
#include "scenario/picture/capture.h"
#include "script/state/system_flags.h"

namespace {

using Visuals = std::list<SceneVisual>;

bool IsNamed(const SceneVisual& visual, std::string_view name) { return sjis::equal_ignoring_case(visual.name, name); }

bool LiesBehind(const SceneVisual& a, const SceneVisual& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  return a.layer && b.layer && a.layer->position.x > b.layer->position.x;
}

// A sprite ties with two layers that do not tie with each other, which the library's sorts do not allow.
void MergeSort(Visuals& visuals) {
  if (visuals.size() < 2) return;
  Visuals later;
  // Of five visuals two stay and three go to `later`. Splicing moves the list nodes themselves, so
  // pointers to visuals stay valid through a sort.
  later.splice(later.end(), visuals, std::next(visuals.begin(), std::ssize(visuals) / 2), visuals.end());
  MergeSort(visuals);
  MergeSort(later);
  for (auto place = visuals.begin(); !later.empty();) {
    // A visual is put in front of `place` only when it lies strictly behind it, so ties keep their
    // earlier order and don't flicker between frames.
    if (place == visuals.end() || LiesBehind(later.front(), *place)) {
      visuals.splice(place, later, later.begin());
    } else {
      ++place;
    }
  }
}

double TakeRealTimeStep() {
  // The step covers all the time since `latest` was last set, however long ago that was.
  const double now = GetAppTime();
  return now - std::exchange(RealTimeClock.latest, now);
}

}  // namespace

bool SceneVisual::Step(double step) { return layer ? StepLayer(*layer, step) : StepSprite(*sprite, step); }

void SceneVisual::Draw(D3DPlane::Blending blending) {
  if (layer) layer->Draw(blending);
  if (sprite) sprite->Draw(blending == D3DPlane::Blending::Own);
}

CLayer* FindLayer(std::string_view name) {
  const SceneVisual* found = FindVisual([&](const SceneVisual& v) { return v.layer && IsNamed(v, name); });
  return found ? found->layer.get() : nullptr;
}

CSprite* FindSprite(std::string_view name) {
  const SceneVisual* found = FindVisual([&](const SceneVisual& v) { return v.sprite && IsNamed(v, name); });
  return found ? found->sprite.get() : nullptr;
}

SceneVisual* FindVisualByPrefix(std::string_view prefix) {
  return FindVisual([&](const SceneVisual& v) { return sjis::starts_with_ignoring_case(v.name, prefix); });
}

SceneVisual* FindVisualOfLayer(const CLayer* layer) {
  return FindVisual([&](const SceneVisual& v) { return v.layer && v.layer.get() == layer; });
}

SceneVisual* FindVisualOfSprite(const CSprite* sprite) {
  return FindVisual([&](const SceneVisual& v) { return v.sprite && v.sprite.get() == sprite; });
}

void ReleaseVisual(std::optional<std::string_view> name) {
  if (!name) return SceneVisuals.clear();
  const std::string text(*name);  // The name may belong to a visual that goes.
  SceneVisuals.remove_if([&](const SceneVisual& visual) {
    if (!text.starts_with('*')) return IsNamed(visual, text);
    // "*BG" spares a visual that is really named "*BG" as well as "BG".
    return !IsNamed(visual, text) && !IsNamed(visual, std::string_view(text).substr(1));
  });
}

void SortVisuals() { MergeSort(SceneVisuals); }

void UpdateVisuals(double step) {
  if (SystemFlags.real_time_visuals) step = TakeRealTimeStep();
  SortVisuals();
  for (auto visual = SceneVisuals.begin(); visual != SceneVisuals.end();) {
    // Erasing gives the following visual, so the loop never touches the removed one.
    visual = visual->Step(step) ? std::next(visual) : SceneVisuals.erase(visual);
  }
  // With real-time visuals this adds the measured time and not the caller's step.
  if (PeriodicCapture.interval > 0) PeriodicCapture.elapsed += step;
}
