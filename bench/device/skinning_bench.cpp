/*
 * Loads one model, copies it into a crowd and times queueing the skinning of its mesh containers,
 * with a BackgroundSkinning object alive and then without one. Loading, the first update and the
 * copying come before the timing.
 */
#include <vector>

#include "benchmark.h"
#include "device/mesh/object.h"
#include "device/mesh/skinning/skinning.h"
#include "device/support/graphics_test.h"
#include "platform/support/third_party_models.h"

namespace {

constexpr size_t crowd_size = 32;

bench::Timings SkinCrowd() {
  const GameFolder folder;
  const HeadlessGraphics graphics({8, 8});
  folder.write("beast.x", ThirdPartyModel("X/Testwuson.X"));
  std::vector<Ref<D3DObject>> crowd{D3DObject::Load("beast.x")};
  crowd.front()->Update(0);
  while (crowd.size() < crowd_size) crowd.push_back(crowd.front()->Duplicate());

  const auto skin_all = [&] {
    for (const Ref<D3DObject>& beast : crowd) {
      ForEachMeshContainer(beast->Root(),
                           [&](D3DFrame&, D3DMesh& container) { return succeeded(QueueSkinning(*beast, container)); });
    }
  };
  const auto skin_on_workers = [&] {
    // Lives for one pass over the crowd, so its construction and destruction count in the figure
    // together with the queueing.
    const BackgroundSkinning background;
    skin_all();
  };
  return bench::compare(skin_on_workers, skin_all);
}

const bench::Benchmark skinning{"Skin 32 models on the workers", "on one thread", 0.33, SkinCrowd};

}  // namespace
