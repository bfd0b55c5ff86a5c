/*
 * Runs a full scene at 1920 × 1080 with a model, an effect, a draggable panel and the debug
 * overlay, and judges it by the pixels of the captured picture. The crate moves in the advance
 * step and draws in a render pass, while the panel follows the drag gesture during input. The
 * panel's gauge has a colour of its own, which serves to find where the panel is before and after
 * the drag.
 */
#include <filesystem>

#include "base/screen/typed_keys.h"
#include "device/mesh/object.h"
#include "device/support/font_engine.h"
#include "effect/battle/basic/rings.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/files/drives.h"
#include "world/input/gestures.h"
#include "world/shape/builder.h"
#include "world/support/scene_test.h"

namespace {

using namespace velmo;

constexpr uint32_t gauge_colour = 0xFF30C050;

/// A crate that slides along x at a unit a second.
struct Crate final : advancer::node_t, renderer::node_t {
  explicit Crate(const GameFolder& folder) {
    mesh::MeshData body;
    body.mesh = formats::MeshBuilder().add(formats::box({2, 2, 2}), {}, 0, 0xFFA07040).finish();
    // The one key at 0 and the other at 10, with x going from 0 to 10, give the speed.
    const mesh::AnimationSet slide("slide", 1, {{"crate", {}, {}, {{0, {}}, {10, {10, 0, 0}}}}});
    folder.write("crate.x", formats::write_mesh_file({{"crate", {}, {body}, {}}, {slide}}, {}));
    model = D3DObject::Load("crate.x");
    model->SetAnimation("slide");
  }

  void advance(const core::step_input_t& step) override { model->Update(step.advance_dt); }
  void render(const renderer::capture_t&) override {}

  void render_pass(const renderer::pass_context_t& context) override {
    // The renderer calls this for several passes; without the check the model would be drawn in
    // others too.
    if (context.pass != renderer::pass_t::blended) return;
    // Puts the world matrix back afterwards, so that the model's placement does not reach what is
    // drawn next.
    const gfx::Scoped world(D3D_State().world);
    const gfx::Scoped unlit(D3D_State().lighting, false);
    model->Render();
  }

  Ref<D3DObject> model;
};

struct DraggablePanel final : inputter::node_t, shape::segments_text_drawer_t {
  DraggablePanel() : segments_text_drawer_t(0) {
    placement = {.x = 1780, .y = 1000, .absolute = true};
    shape::builder_t builder(*this, {220, 90});
    builder.balloon();
    // The value is 3 of 4, so 135 of the 180 pixels are filled from the left. With the panel at
    // 1780, they run from x = 1690 to 1825, and the checked region lies inside.
    builder.panel_gauge({0, 20}, {180, 12}, gauge_colour)
        ->set_direction(shape::dir_t::right)
        .set_limitted_value(3, 0, 4);
    builder.shadowing_text(std::make_shared<shape::font_t>(24), "120 / 160", {0, -15})->set_color(0xFF603010);
  }

  void input(core::step_input_t& step) override {
    const auto event = drag.update(step);
    if (!event || !event->moved()) return;
    // Adds the movement since the last event, not the pointer's place, so the panel does not jump
    // to the pointer when grabbed.
    placement.x += event->cur.x - event->prev.x;
    placement.y += event->cur.y - event->prev.y;
  }

  inputter::dnd_t drag{this, mouse_button::left};
};

struct WholeScene : SceneTest {
  WholeScene() : SceneTest({1920, 1080}) {
    // The art is linked from the sample game next to the program's folder, so the temporary game
    // folder finds its textures.
    const auto sample = platform::program_file().parent_path().parent_path() / "game";
    for (const char* art : {"bmp", "sprite"}) std::filesystem::create_symlink(sample / art, folder.program() / art);
  }

  platform::Image Picture() {
    DrawTopProcess();
    return CaptureScreen();
  }

  FontEngine fonts;
};

TEST_F(WholeScene, APanelIsDraggedFromTheFarCornerOverAModelAndAnEffect) {
  const auto crate = std::make_shared<Crate>(folder);
  const auto panel = std::make_shared<DraggablePanel>();
  scene->renderer.eye = {0, 3, -5};
  // The crate is in two lists: one moves it, the other draws it.
  scene->advancers.add(crate);
  scene->drawers.add(crate);
  scene->drawers.add(panel);
  inputters.add(panel);
  scene->overlay.add_provider([] { return "one crate"; });
  SpawnGroundRing(0xFF4080FF, Slot::Additive, 2, "ring00", {0, -1, 0}, 8);
  EXPECT_TRUE(RegionIs(Picture(), {1700, 1016, 1820, 1024}, gauge_colour));

  // The press lands inside the panel. The move to {1150, 630} shifts it by -700, -400, which takes
  // the gauge's region from 1700, 1016 to 1000, 616.
  player.move({1850, 1030});
  player.button(mouse_button::left, true);
  player.run();
  player.move({1150, 630});
  player.down("Ctrl");
  // The overlay obeys typed words only while Menu is held.
  player.down("Menu");
  for (const char character : std::string_view("debugdraw")) AddTypedCharacter(character);
  player.run(10);
  const platform::Image picture = Picture();
  SaveShot(picture, "scene");
  EXPECT_TRUE(RegionIs(picture, {1000, 616, 1120, 624}, gauge_colour));
  EXPECT_EQ(scene->overlay.panel_height(), 14);

  token.reset();
  player.run();
  EXPECT_TRUE(ProcessStack().empty());
}

}  // namespace
