#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "battle/grid/builder.h"
#include "battle/grid/grid.h"
#include "battle/phase/phase.h"
#include "battle/port/port.h"
#include "battle/support/app_time.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/collision/collision.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/images.h"
#include "gamedata/tables/units.h"
#include "world/core/process.h"
#include "world/renderer/camera.h"

/// Pictures for the battle's head-up displays, each a plain colour, with digits that can be told apart by their width.
namespace hud_pictures {

inline constexpr uint32_t player_marker = 0xFF2060FF;
inline constexpr uint32_t enemy_marker = 0xFFFF3030;
inline constexpr uint32_t plate = 0xFF404040;
inline constexpr uint32_t panel = 0xFF203040;
inline constexpr uint32_t digit = 0xFFFFE060;
// A percentage's digits, and the pictures on either side of them, for a gain and for a loss.
inline constexpr uint32_t gain_digit = 0xFF40FF40, gain_before = 0xFF00A0A0, gain_after = 0xFFA000A0;
inline constexpr uint32_t loss_digit = 0xFFFF4040, loss_before = 0xFF8080FF, loss_after = 0xFFC0C000;

/// The id of a condition's icon gets a colour of its own.
inline uint32_t icon_colour(int32_t id) { return 0xFF000000 | ((static_cast<uint32_t>(id) * 0x3B5F17u) & 0xFFFFFF); }

}  // namespace hud_pictures

/// Stands until the battle is decided and then ends the chain of phases.
class StillPhase : public velmo::battle::phase::phase_t {
 public:
  explicit StillPhase(velmo::battle::system_t& battle) : battle_(battle) {}

  void advance(const velmo::core::step_input_t&) override {
    if (battle_.result() != velmo::core::undecided) next();
  }
  void next() override { velmo::battle::phase::set_phase(battle_, nullptr); }

 private:
  velmo::battle::system_t& battle_;
};

/// A started battle on an installation with the sample's tables, its figures and the garden, where tests place units
/// by hand as a stage would. `Frame()` steps the game and draws the battle.
class BattleScene : public GraphicsTest {
 protected:
  explicit BattleScene(math::Size size = {480, 270}) : GraphicsTest(size) {
    WriteSampleTables(folder);
    for (const char* folder_name : {"mesh/map", "shader", "sprite/unit"}) CopySampleFolder(folder_name);
    for (const char* file : {"data/btGrid.dat", "bmp/battle/panel.png", "bmp/effect/circle_17.png"}) CopySample(file);
    WriteHudPictures();
    player.frame = [](double step) {
      UpdateProcesses(step, TopProcessName());
      DrawTopProcess();
    };
    ResumeAppTime(player.clock);
    player.run();
  }

  ~BattleScene() override {
    battle.reset();
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    Collision_Release(nullptr);
    velmo::reset_user_data();
  }

  /// Creates the battle as a script does, and lays its grid over the garden, as its stage would.
  void Create(bool with_map = true) {
    ASSERT_TRUE(velmo::battle::port::start_battle(1, false, false));
    battle = velmo::battle::port::find_battle();
    ASSERT_NE(battle, nullptr);
    if (!with_map) return;
    velmo::grid::grid_build_t build = velmo::grid::start_grid_build("garden");
    ASSERT_TRUE(battle->field.load_map("garden"));
    build.finish();
  }

  /// A unit of the race on the cell. The player's come from the party. It looks as its race's first record says, or as
  /// the record given.
  std::shared_ptr<velmo::battle::unit::unit_t> Place(int32_t side, int32_t race, velmo::grid::grid_i cell,
                                                     uint32_t flags = 0, int32_t direction = 2,
                                                     const velmo::bt_unit_t* look = nullptr) {
    using namespace velmo::battle::unit;
    const auto user = velmo::get_user_data();
    velmo::unit_dat_ptr data = side == side::player ? user->unit_of(race) : user->make_unit(race, 1, side, false, 1);
    const creation_context_t context{battle.get(), battle->units};
    if (!look) look = velmo::find_unit_info(race);
    std::shared_ptr<unit_t> unit =
        side == side::player
            ? velmo::pre_shared::make<pc_unit_t>(context, data, look, cell, direction, flags, std::vector<int32_t>{})
            : velmo::pre_shared::make<unit_t>(context, side, data, look, cell, direction, flags,
                                              std::vector<int32_t>{});
    battle->units->add(unit);
    unit->set_cockpit_visible(!battle->units->cockpits_hidden());
    return unit;
  }

  /// Runs the battle as `btl_run_` does, but holds its turns: a phase that stands until the battle is decided takes the
  /// place of the first, so that the test sees the battle as it leaves it.
  void Run() {
    velmo::battle::port::run();
    if (battle->kind == velmo::battle::initialize_kind::battle) {
      velmo::battle::phase::set_phase(*battle, std::make_shared<StillPhase>(*battle));
    }
  }

  /// Looks at a point from a distance, `pitch` radians from above the horizon.
  void LookAt(math::Vector3 at, float pitch, float distance) {
    battle->field.target_camera = {.at = at, .yaw = 0, .pitch = pitch, .distance = distance};
    battle->field.environment.camera = battle->field.target_camera;
    battle->field.step_view();
  }

  /// Steps and draws the top process, as the game's frames do.
  platform::Image Frame(int frames = 1) {
    player.run(frames);
    return CaptureScreen();
  }

  FontEngine fonts;
  ScriptedInput player;
  std::shared_ptr<velmo::battle::system_t> battle;

 private:
  /// What the shadow pass lays under each unit: dark in the middle, clear at the rim.
  static platform::Image RoundShadow() {
    constexpr int size = 32;
    platform::Image shadow({size, size}, 0xFFFFFFFF);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
        const auto grey = static_cast<uint32_t>(std::clamp(r, 0.4, 1.0) * 255);
        shadow.at(x, y) = 0xFF000000 | grey << 16 | grey << 8 | grey;
      }
    }
    return shadow;
  }

  /// A picture centred on its position, unless the origin says where its corner goes.
  void WritePictureRecord(std::vector<velmo::bt_image_t>& records, int32_t id, const std::string& name,
                          platform::Image picture, math::Vector2 origin = {NAN, NAN}) {
    velmo::bt_image_t record{};
    record.image_id = id;
    record.origin_x = origin.x;
    record.origin_y = origin.y;
    record.right = static_cast<float>(picture.width());
    record.bottom = static_cast<float>(picture.height());
    record.advance = std::numeric_limits<float>::quiet_NaN();
    const std::string texture = "battle\\" + name;
    std::copy(texture.begin(), texture.end(), record.texture.begin());
    WritePicture("bmp\\battle\\" + name + ".png", picture);
    records.push_back(record);
  }

  void WriteHudPictures() {
    using namespace hud_pictures;
    std::vector<velmo::bt_image_t> records;
    WritePicture("bmp\\shadow2.png", RoundShadow());
    WritePictureRecord(records, 28, "money_panel", platform::Image({128, 80}, panel), {-128, 0});
    WritePictureRecord(records, 512, "marker_player", platform::Image({12, 12}, player_marker));
    WritePictureRecord(records, 513, "marker_enemy", platform::Image({12, 12}, enemy_marker));
    WritePictureRecord(records, 521, "plate", platform::Image({64, 64}, plate));
    WritePictureRecord(records, 25, "anger_a", platform::Image({14, 14}, 0xFFFF8000));
    WritePictureRecord(records, 26, "anger_b", platform::Image({10, 10}, 0xFFFFC000));
    for (int32_t n = 0; n <= 22; ++n) {
      WritePictureRecord(records, 600 + n, "icon" + std::to_string(n), platform::Image({32, 32}, icon_colour(600 + n)));
    }
    for (int32_t base : {170, 180}) {
      for (int32_t d = 0; d <= 9; ++d) {
        // Digit d is d + 2 pixels wide, so a picture tells the number.
        WritePictureRecord(records, base + d, "digit" + std::to_string(base + d), platform::Image({d + 2, 14}, digit),
                           {0, -14});
      }
    }
    for (const auto& [base, colour] : {std::pair{100, gain_digit}, std::pair{120, loss_digit}}) {
      for (int32_t d = 0; d <= 9; ++d) {
        WritePictureRecord(records, base + d, "percent" + std::to_string(base + d), platform::Image({8, 12}, colour));
      }
    }
    for (const auto& [id, colour] : {std::pair{110, gain_before}, std::pair{112, gain_after},
                                     std::pair{131, loss_before}, std::pair{132, loss_after}}) {
      WritePictureRecord(records, id, "percent" + std::to_string(id), platform::Image({8, 12}, colour));
    }
    const platform::ByteView bytes(reinterpret_cast<const uint8_t*>(records.data()),
                                   records.size() * sizeof(velmo::bt_image_t));
    WriteRecordBytes(folder, "btImage", bytes, sizeof(velmo::bt_image_t));
  }

 protected:
  /// A file of the built sample, or a folder's files, into the game's folder.
  void CopySample(const std::string& path) const {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string game_path = path;
    std::ranges::replace(game_path, '/', '\\');
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  void CopySampleFolder(const std::string& path) const {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / path)) {
      CopySample(path + "/" + entry.path().filename().string());
    }
  }
};
