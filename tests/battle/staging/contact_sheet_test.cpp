/*
 * Fires each immediate effect kind and each effect handler in a staged scene, collects the
 * pictures in sheets and checks that the firing made something; two more tests look at the
 * fixtures and their models. `Shot` and `CodeShot` follow the same path: clear the effects, count
 * what remains, fire, count again, then draw until the moment of the picture. They leave the
 * difference in `made`, which belongs to the latest shot and has to be read before the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/staging/effects/effect_definitions.h"
#include "battle/staging/effects/handler_table.h"
#include "battle/staging/fixtures/attendant.h"
#include "battle/staging/fixtures/fixture.h"
#include "battle/staging/fixtures/fixture_object.h"
#include "battle/staging/fixtures/hotspot.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/staging_scene.h"
#include "device/graphics/application.h"
#include "device/mesh/frame.h"
#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"
#include "field/model/model.h"

namespace {

using namespace velmo::battle;

constexpr int columns = 3;
/// Seconds after the firing at which a kind is shown.
constexpr double shown_after = 0.3;

/// Every immediate effect kind on the three targets, among the fixtures of a flower spot, a treasure, a hotspot and
/// the attendants; one picture a kind, side by side.
class ContactSheet : public StagingScene {
 protected:
  ContactSheet() : StagingScene() {
    for (const std::string folder_name : {"mesh/obj", "bmp/effect"}) {
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / folder_name)) {
        CopySampleFile(folder_name + "/" + entry.path().filename().string());
      }
    }
    // The first entry has to stay the flower 301, because a test below takes it from `held[0]`.
    for (const auto& [id, cell, scale] :
         std::vector<std::tuple<int32_t, velmo::grid::grid_i, float>>{{301, {3, 8}, 1.0f},
                                                                      {103, {3, 8}, 1.2f},
                                                                      {203, {11, 8}, 1.0f},
                                                                      {201, {9, 6}, 1.0f},
                                                                      {202, {5, 6}, 1.0f}}) {
      held.push_back(fixture::make_fixture(
          {.id = id, .position = velmo::grid::to_world(cell, 0), .scale = scale, .style = [] { return 0x64FFE080; }},
          *battle));
    }
    held.push_back(fixture::make_hotspot_ex(1, velmo::grid::to_world({6, 7}, 0), 1));
    held.push_back(attendant::make_attendant(201, actor->puppet_holder, 1, *battle));
    LookAt(velmo::grid::to_world({7, 7}, 0), 0.6f, 40);
    Run();
  }

  // Takes a single file and does not enter directories. The slashes become the backslashes under
  // which the game's files are stored: `mesh/obj/x` is written as `mesh\obj\x`.
  void CopySampleFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / path, std::ios::binary);
    std::string game_path = path;
    std::ranges::replace(game_path, '/', '\\');
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  /// The scene some time after the kind fired on the targets, or with nothing fired for kind 0.
  platform::Image Shot(int32_t kind) {
    ClearAllEffects();
    Frame();
    // Whatever the scene still holds after clearing is subtracted later, so that only what the
    // firing adds is counted.
    const int before = Made();
    weak_units_marker_t marker(target_list);
    install_effect({kind, kind >= 35 && kind <= 39 ? -120 : 3}, marker, true);
    // Kind 40 is fired a second time, at the cell (6, 8), besides the firing on the targets.
    if (kind == 40) fire_effect_at_cell({kind, 0}, 6, 8);
    // Counted before any frame passes, as a short effect could be over by the time of the picture.
    made = Made() - before;
    // The effects move on as the battle is drawn.
    for (int frame = static_cast<int>(shown_after * 60); frame > 1; --frame) Frame();
    return Frame();
  }

  /// The scene some time after the actor played the sample's definition of the code, which fires that handler on the
  /// three targets, with the middle one's cell as the target point.
  platform::Image CodeShot(int32_t code) {
    ClearAllEffects();
    Frame();
    const int before = Made();
    const effect_steps_t* steps = find_bt_effect(code);
    // `ASSERT_NE` needs a function that returns void, so this only records the failure, and the
    // condition below guards the pointer. Without steps `made` ends at 0.
    EXPECT_NE(steps, nullptr) << "code " << code;
    if (steps) {
      // The cells keep the order of the targets, which makes `cells[1]` the middle one's.
      std::vector<velmo::grid::grid_f> cells;
      for (const unit_ptr& target : targets) {
        cells.push_back({static_cast<float>(target->cell.x), static_cast<float>(target->cell.y)});
      }
      fire_effect_definition(*steps, *actor, cells[1], cells, target_list, target_list);
    }
    made = Made() - before;
    for (int frame = static_cast<int>(shown_after * 60); frame > 1; --frame) Frame();
    return Frame();
  }

  /// Effects and particles.
  static int Made() {
    int count = LiveEffectCount();
    // Adds up the slots from 0 to `Label`, both included.
    for (int slot = 0; slot <= static_cast<int>(Slot::Label); ++slot) {
      count += static_cast<int>(ParticlesIn(static_cast<Slot>(slot)).size());
    }
    return count;
  }

  // A `shared_ptr<void>` keeps the deleter of the type it was made from, so fixtures, hotspot and
  // attendant can share one vector and still be destroyed properly. They live as long as the test.
  std::vector<std::shared_ptr<void>> held;
  int made = 0;
};

TEST_F(ContactSheet, EveryKindShows) {
  constexpr int per_sheet = 6;
  // Has to be a multiple of `columns`, as the sheet's height comes from a division: 6 / 3 gives
  // two rows.
  const platform::Image quiet = Shot(0);
  SaveShot(quiet, "kinds-00-scene");
  // The size of the empty scene's picture serves as the size of each place on the sheet.
  const math::Size cell = quiet.size();
  for (int32_t first = 1; first <= immediate_kind_count; first += per_sheet) {
    platform::Image sheet({cell.width * columns, cell.height * (per_sheet / columns)});
    for (int32_t kind = first; kind < first + per_sheet && kind <= immediate_kind_count; ++kind) {
      const platform::Image shot = Shot(kind);
      const int place = kind - first;
      // Places fill row by row: place 4 lies in column 1 of row 1.
      sheet.paste(shot, {cell.width * (place % columns), cell.height * (place / columns)});
      EXPECT_GT(made, 0) << "kind " << kind;
    }
    // The last sheet may be partly filled, so its name ends with the last existing kind.
    SaveShot(sheet, fmt::format("kinds-{:02}-{:02}", first, std::min(first + per_sheet - 1, immediate_kind_count)));
  }
}

}  // namespace

namespace {

TEST_F(ContactSheet, EveryHandlerShows) {
  constexpr int wide = 4;
  constexpr int per_sheet = 12;
  const math::Size cell = Shot(0).size();
  for (int32_t first = 1; first <= effect_handler_count; first += per_sheet) {
    const int32_t last = std::min(first + per_sheet - 1, effect_handler_count);
    // Rounds up to whole rows: 12 codes give (11 + 4) / 4 = 3, and 5 codes give (4 + 4) / 4 = 2.
    const int rows = (last - first + wide) / wide;
    // A sheet with fewer than four codes is only as wide as they need.
    platform::Image sheet({cell.width * std::min(wide, last - first + 1), cell.height * rows});
    for (int32_t code = first; code <= last; ++code) {
      const int place = code - first;
      sheet.paste(CodeShot(code), {cell.width * (place % wide), cell.height * (place / wide)});
      EXPECT_GT(made, 0) << "code " << code;
    }
    SaveShot(sheet, fmt::format("codes-{:03}-{:03}", first, last));
  }
  // The look-ups in `CodeShot` loaded the definition table, which is no member of the fixture and
  // would stay for later tests.
  unload_bt_effect();
}

TEST_F(ContactSheet, FixturesStayOnTheMap) {
  LookAt(velmo::grid::to_world({4, 7}, 0), 0.5f, 26);
  // Lets sixty frames pass at the new view before the picture is taken.
  for (int frame = 0; frame < 60; ++frame) Frame();
  SaveShot(Frame(), "fixtures-flower");
  LookAt(velmo::grid::to_world({10, 7}, 0), 0.5f, 26);
  for (int frame = 0; frame < 60; ++frame) Frame();
  SaveShot(Frame(), "fixtures-treasure");
  EXPECT_NE(static_cast<fixture::fixture_c_t*>(held[0].get())->object()->model(), nullptr) << "the big flower";
}

TEST_F(ContactSheet, AModelFacesTheLightOfTheBattlesMapAndNotWhatTheDeviceHeldBefore) {
  const SFieldEnv& environment = battle->field.environment;
  ASSERT_TRUE(environment.lightEnable[0]);
  // A light's direction points away from its source, so it is negated to get the way towards the
  // light.
  const math::Vector3 towards_light = math::normalize(-environment.lights[0].direction);
  // Has to happen before the fixture is made. A model that took its light from the device would
  // then get a zero vector and miss the direction expected below.
  D3D_State().lights[0].light.direction = {};  // As while a stage is built, before the battle has drawn.
  const auto flower = std::static_pointer_cast<fixture::fixture_c_t>(
      fixture::make_fixture({.id = 301, .position = velmo::grid::to_world({7, 7}, 0)}, *battle));
  CModel* model = flower->object()->model();
  ASSERT_NE(model, nullptr);
  int normals = 0;
  ForEachMeshContainer(model->data->Root(), [&](D3DFrame&, D3DMesh& container) {
    const auto normal = container.WorkingMesh().edit<gfx::Attribute::Normal>();
    for (size_t vertex = 0; vertex < normal.size(); ++vertex) {
      // The transform may scale as well as turn, so the result is normalised again. The dot
      // product of two unit vectors is 1 only if they point the same way.
      const math::Vector3 seen = math::normalize(math::transform_normal(normal[vertex], model->transform));
      EXPECT_NEAR(math::dot(seen, towards_light), 1, 1e-4);
      ++normals;
    }
    return true;
  });
  // Without this, a model with no normals would pass, as the checks inside the loop would never
  // run.
  EXPECT_GT(normals, 0);
}

}  // namespace
