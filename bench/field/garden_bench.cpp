#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/files/resource_path.h"
#include "base/support/game_folder.h"
#include "benchmark.h"
#include "device/graphics/camera.h"
#include "device/graphics/resources/effect.h"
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
    load();
  }

  /// Loads the map anew. The earlier one goes first, and with it the field's effects, which its first frame loads.
  void load() {
    map_ = nullptr;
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

/// Seconds of processor time that the process and its threads have spent, the renderer's among them, with that of
/// the children that it has reaped: the shader compiler's.
double processor_seconds() {
  double seconds = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
      seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  }
  return seconds;
}

constexpr int rounds = 5;

double least_processor_time(const bench::Work& work) {
  double least = std::numeric_limits<double>::infinity();
  for (int round = 0; round < rounds; ++round) {
    const double start = processor_seconds();
    work();
    least = std::min(least, processor_seconds() - start);
  }
  return least;
}

constexpr const char* sample_effects[] = {"NormalMap", "ShadowMap", "transition"};

/// The sample's effects loaded as a game that has loaded none meets them: in a process of their own, where the shader
/// compiler starts and remembers no compile.
double first_load_of_the_effects() {
  const GameFolder folder;
  const HeadlessGraphics graphics(screen_size);
  for (const char* name : sample_effects) {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / "shader" / fmt::format("{}.fx", name), std::ios::binary);
    folder.write(fmt::format("shader\\{}.fx", name), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const double start = processor_seconds();
  for (const char* name : sample_effects) {
    if (!D3DEffect::Create(GetResourcePath(ResourceKey::Shader, name)).object) {
      throw std::runtime_error(fmt::format("The sample's effect {} does not load.", name));
    }
  }
  return processor_seconds() - start;
}

/// The least of several first loads, each in a process forked for it.
double least_first_load_time() {
  double least = std::numeric_limits<double>::infinity();
  for (int round = 0; round < rounds; ++round) {
    int answer[2];
    if (pipe(answer) != 0) throw std::runtime_error("No pipe for the effects' load.");
    const pid_t child = fork();
    if (child == 0) {
      close(answer[0]);
      double seconds = -1;
      try {
        seconds = first_load_of_the_effects();
      } catch (const std::exception&) {
      }
      const bool sent = write(answer[1], &seconds, sizeof seconds) == sizeof seconds;
      _exit(sent ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(answer[1]);
    double seconds = -1;
    const bool heard = child > 0 && read(answer[0], &seconds, sizeof seconds) == sizeof seconds;
    close(answer[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!heard || seconds < 0) throw std::runtime_error("The sample's effects do not load.");
    least = std::min(least, seconds);
  }
  return least;
}

/// The sample's effects loaded first in a process, the compiler's start among it, beside a load of the sample map and
/// its first frame. The map loads the field's two effects too: its first load is left out of the floor, so that the
/// floor holds what a load costs with the compiles remembered. Processor time, so that the renderer's threads and the
/// compiler's children count and a busy machine does not.
bench::Timings compare_with_a_map_load() {
  bench::Timings timings{};
  timings.figure = least_first_load_time();
  Garden garden;
  garden.frame();  // the field's effects load here, first
  timings.floor = least_processor_time([&] {
    garden.load();
    garden.frame();
  });
  return timings;
}

const bench::Benchmark effect_load{"Loading the sample's effects", "the sample map's load and first frame", 0.05,
                                   compare_with_a_map_load};

}  // namespace
