#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/files/resource_path.h"
#include "base/support/game_folder.h"
#include "benchmark.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "field/format/field_extend.h"
#include "field/format/field_paths.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"
#include "platform/bare_gl.h"

namespace {

using bench::screen_size;

/// The sample's battle map with its effects and environment, drawn as a battle draws it.
class Garden {
 public:
  Garden() {
    for (const std::string_view from : {"mesh/map", "shader"}) {
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / from)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string to = from == "shader" ? "shader\\" : "mesh\\map\\";
        folder_.write(to + entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
      }
    }
    const std::string path = GetResourcePath(ResourceKey::MapMesh, "garden");
    LoadFieldExtend(env_, FieldEnvPath(path));
    env_.aspect = static_cast<float>(screen_size.width) / static_cast<float>(screen_size.height);
    const auto extend = LoadXFileExtend(path);
    map_ = MakeRef<CFieldMap>();
    CFieldMap::Load(*map_, path, extend.get(), &env_, false);
  }

  void frame() {
    const velmo::graphic::scene_state_t scene;
    env_.Apply();
    D3D_UpdateScreenTransform();
    AnimateAllModels(1.0 / 60, nullptr);
    UpdateModelLayerMax();
    DrawFieldMap(nullptr, &env_, std::nullopt, map_.get());
    D3D_Device()->finish();
  }

 private:
  GameFolder folder_;
  HeadlessGraphics graphics_{screen_size};
  SFieldEnv env_;
  Ref<CFieldMap> map_;
};

bench::Timings compare_with_a_blended_quad() {
  bench::BareGl bare;
  Garden garden;
  return bench::compare([&] { garden.frame(); }, [&] { bare.draw_full_screen_quad(); });
}

const bench::Benchmark field_frame{"A frame of the sample map", "one full-screen blended quad", 13,
                                   compare_with_a_blended_quad};

}  // namespace
