#include <algorithm>
#include <cstdint>
#include <vector>

#include "bindings/families.h"
#include "bindings/values/lottery.h"
#include "vlib/random/shared_random.h"

namespace bindings {
namespace {

/// One step of the shared generator: from 0 to below the magnitude of `n`, which is not 0.
int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(velmo::shared_random().next() >> 1) % n; }

int32_t Wrapped(int64_t value) { return static_cast<int32_t>(value); }

/// From one bound to the other, both included. Equal bounds n mean from 0 to below n.
int32_t RandomInteger(int32_t a, int32_t b) {
  if (a == b) return a == 0 ? 0 : RandomBelow(a);
  const auto [low, high] = std::minmax(a, b);
  const int32_t count = Wrapped(int64_t{high} - low + 1);
  return count == 0 ? low : Wrapped(int64_t{low} + RandomBelow(count));
}

float RandomFraction(float a, float b) {
  const float unit = RandFloat();
  return a == b ? unit * a : unit * (b - a) + a;
}

struct Lot {
  int32_t value;
  int32_t weight;
};

/// It belongs to no game: neither a load nor a restart changes it.
std::vector<Lot> lottery;

int32_t TotalWeight() {
  int64_t total = 0;
  for (const Lot& lot : lottery) total += lot.weight;
  return Wrapped(total);
}

int32_t DrawLot() {
  constexpr int32_t nothing = -1;
  const int32_t total = TotalWeight();
  if (total <= 0) return nothing;
  const int32_t ticket = RandomBelow(total);
  int64_t sum = 0;
  for (const Lot& lot : lottery) {
    sum += lot.weight;
    if (Wrapped(sum) > ticket) return lot.value;
  }
  return nothing;
}

}  // namespace

void ClearLottery() { lottery.clear(); }

void BindRandom(Module& module) {
  module.Function("_random", RandomInteger);
  module.Function("_frandom", RandomFraction);
  module.Function("_clearlot", ClearLottery);
  module.Function("_setlot", [](int32_t value, int32_t weight) { lottery.push_back({value, weight}); });
  module.Function("_totallot", TotalWeight);
  module.Function("_getlot", DrawLot);
}

}  // namespace bindings
