/*
 * Keeps the registry of themes in order of name as each one enters itself, and wraps a plain
 * callback in an effect, so that the effect list updates it until its time is up.
 */
#include "gallery/exhibit.h"

#include <algorithm>
#include <utility>

#include "effect/list/effect.h"

namespace gallery {
namespace {

// Built on the first call, so a theme in another file can enter itself during static
// initialisation, whichever file is initialised first.
std::vector<const Theme*>& themes() {
  static std::vector<const Theme*> all;
  return all;
}

class Steering final : public CEffect {
 public:
  Steering(double seconds, std::function<void(double, double)> step) : seconds_(seconds), step_(std::move(step)) {}

  bool Update(double dt) override {
    step_(time, dt);
    return time < seconds_;
  }

 private:
  double seconds_;
  std::function<void(double, double)> step_;
};

}  // namespace

Theme::Theme(std::string_view name, std::vector<Exhibit> exhibits) : name(name), exhibits(std::move(exhibits)) {
  // The registry keeps the address, so a theme has to stay where it was constructed.
  themes().insert(std::ranges::upper_bound(themes(), name, {}, &Theme::name), this);
}

const std::vector<const Theme*>& all_themes() { return themes(); }

void steer(double seconds, std::function<void(double time, double dt)> step) {
  SpawnEffect<Steering>(seconds, std::move(step));
}

}  // namespace gallery
