#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/files/resource_path.h"
#include "base/support/game_folder.h"
#include "benchmark.h"
#include "platform/files/drives.h"
#include "replay/game.h"
#include "scenario/save/loading.h"
#include "scenario/save/saving.h"
#include "scenario/save/slots.h"
#include "script/stack/scripts.h"

namespace {

constexpr int battles = 20;
constexpr int loads = 200;
constexpr int battle_frames = 30;
/// Before memory is measured: three seconds, longer than any sound that a load or a battle starts. A voice holds its
/// samples while it plays, so a sample taken right after a load would count the load sounds still playing.
constexpr int settling_frames = 3 * 60;

/// Resident bytes of this process, once the allocator has given back what it holds free. Without that, the pages that
/// a load freed and the next will reuse would count as held, and the figure would wander by several megabytes.
double ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * sysconf(_SC_PAGESIZE);
}

/// The game on the sample's installation, with a "start" script of the benchmark's own.
class SoakedGame {
 public:
  explicit SoakedGame(std::string_view start) : quiet_(std::fopen("/dev/null", "w"), std::fclose) {
    // The software rasterizer keeps the textures of each batch it has drawn until it reuses that batch, and how many
    // batches it keeps depends on how busy its threads were: the pictures of some earlier loads would come and go in
    // the figure. Drawing on the calling thread, it keeps one batch, and the figure holds the game's own memory.
    setenv("LP_NUM_THREADS", "0", 1);
    // What the scripts print is mirrored to the terminal, where it would break up the table.
    std::fflush(stderr);
    dup2(fileno(quiet_.get()), STDERR_FILENO);
    namespace fs = std::filesystem;
    const fs::path sample = SAMPLE_GAME;
    for (const fs::path& entry : fs::directory_iterator(sample)) {
      const fs::path name = entry.filename();
      if (name == "script") {
        fs::copy(entry, folder_.program() / name, fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry, folder_.program() / name);
      }
    }
    platform::use_folders(platform::HostFolders{.program = folder_.program()}.with_user_folder(folder_.user()));
    folder_.write(ScriptPath("start"), std::string(start));
    if (!game_.start()) throw std::runtime_error("The game ends at its start.");
  }

  /// Runs frames until the log holds the text.
  void run_until(std::string_view text) {
    for (int frame = 0; game_.log().find(text) == std::string::npos; ++frame) {
      if (frame > 100000 || !game_.run()) throw std::runtime_error(fmt::format("\"{}\" never came", text));
    }
  }

  replay::Game& game() { return game_; }

  /// Resident memory once the game has run long enough for what the last load started to end.
  double settled_resident_bytes() {
    game_.run(settling_frames);
    return ResidentBytes();
  }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> quiet_;
  GameFolder folder_;
  replay::Game game_{{.game = folder_.program(), .user = folder_.user()}};
};

/// Resident memory after the last of many rounds beside that after the second.
bench::Timings SoakBattles() {
  SoakedGame soaked(fmt::format(R"(local labels = scene()
    function labels.top()
      for round = 1, {} do
        btl_initialize_(1, false, false)
        btl_run_()
        for _ = 1, {} do idle() end
        btl_release_(0)
        idle()
        print("battle " .. round .. " over")
        if round == 2 or round == {} then
          for _ = 1, {} do idle() end
          print("battle " .. round .. " settled")
        end
      end
      while true do idle() end
    end)",
                                battles, battle_frames, battles, settling_frames));
  soaked.run_until("battle 2 settled");
  const double second = ResidentBytes();
  soaked.run_until(fmt::format("battle {} settled", battles));
  const double last = ResidentBytes();
  return {last, second};
}

bench::Timings SoakLoads() {
  SoakedGame soaked(R"(_include '_pictures' local labels = scene()
    function labels.top()
      save_point("*Walk", false)
      jump "walk"
    end
    function labels.walk()
      scenery("gate", nil, 0)
      enter("s_mira01", "left")
      print("walking")
      narrate "A walk in the garden."
    end)");
  soaked.run_until("walking");
  if (SaveGameData(SaveCommandOf(1), false, true) != SaveResult::Done) throw std::runtime_error("No save was made.");
  double second = 0;
  for (int load = 1; load <= loads; ++load) {
    if (LoadGameData(LoadCommandOf(1), false) != SaveResult::Done) throw std::runtime_error("The save did not load.");
    soaked.game().run(2);
    if (load == 2) second = soaked.settled_resident_bytes();
  }
  const double last = soaked.settled_resident_bytes();
  return {last, second};
}

const bench::Benchmark battle_soak{"Memory after 20 battles", "after the second", 1.05, SoakBattles,
                                   bench::Unit::bytes};
const bench::Benchmark load_soak{"Memory after 200 loads of a save", "after the second", 1.05, SoakLoads,
                                 bench::Unit::bytes};

}  // namespace
