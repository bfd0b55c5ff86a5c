/*
 * Checks which side picture of an animation is shown for a view angle, first through the plain
 * function choose_direction, then through a fake placed puppet whose yaw is turned against a fixed
 * camera. In between, it checks how the handles for colour, brightness, alpha and grey combine
 * into one ARGB value. The display tests write a packed puppet document, build a puppet on it and
 * step it with Run, then read back the names played and the direction index. The renderer's
 * capture is global, so the fixture saves it before each test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "base/support/game_folder.h"
#include "field/puppet/puppet3d.h"
#include "field/support/fake_puppet.h"
#include "formats/packed_writer.h"
#include "world/renderer/camera.h"

namespace {

using velmo::puppet::choose_direction;

constexpr float pi = std::numbers::pi_v<float>;

// Angles are radians and wrap round: 7 pi gives the same answer as pi, and 3 pi / 2 lies on the
// unmirrored side like -pi / 4. In mode 3 the index falls from 4 at angle 0 to 0 at pi, one step
// for each pi / 4, so pi / 4 and -pi / 4 share index 3 and differ only in the mirror. Mode 1 has
// no variants and answers -1, yet still decides the mirror from the sign.
TEST(PuppetDirection, ModesChooseTheirVariantsAndMirrorTheOtherSide) {
  const struct {
    int mode;
    float angle;
    int index;
    bool mirror;
  } cases[] = {
      {2, 0, 3, true},       {2, pi, 1, false},      {2, pi / 2, 1, true},  {2, -pi / 2, 3, false},
      {3, 0, 4, true},       {3, pi, 0, false},      {3, pi / 2, 2, true},  {3, 3 * pi / 2, 2, false},
      {3, pi / 4, 3, true},  {3, -pi / 4, 3, false}, {3, 7 * pi, 0, false}, {1, 0.5f, -1, true},
      {1, -0.5f, -1, false},
  };
  for (const auto& c : cases) {
    const auto direction = choose_direction(c.mode, c.angle);
    EXPECT_EQ(direction.index, c.index) << c.mode << " " << c.angle;
    EXPECT_EQ(direction.mirror, c.mirror) << c.mode << " " << c.angle;
  }
}

struct PuppetColour : testing::Test {
  GameFolder folder;
  FakePuppet puppet{{}};
};

TEST_F(PuppetColour, BrightnessDarkensTheColourAndAlphaReplacesItsAlpha) {
  const auto colour = puppet.add_colour({128 / 255.0f, 1, 64 / 255.0f, 1});
  const auto brightness = puppet.add_brightness(0.5f);
  // Each channel is halved and rounded: 128 becomes 64 (0x40), 255 becomes 127.5 and so 0x80, 64
  // becomes 32 (0x20). The alpha byte stays at 0xFF, as brightness leaves it alone.
  EXPECT_EQ(puppet.evaluate_colour(), 0xFF408020u);
  // Two alphas held together multiply: 0.5 x 0.5 x 255 = 63.75, rounded to 64. Both handles need
  // names, since a released one no longer counts.
  const auto alpha = puppet.add_alpha(0.5);
  const auto second_alpha = puppet.add_alpha(0.5);
  EXPECT_EQ(puppet.evaluate_colour() >> 24, 64u);
}

TEST_F(PuppetColour, AnAlphaBeyondItsRangeOrUnsetIsClamped) {
  const struct {
    double alpha;
    uint32_t byte;
  } cases[] = {{-0.5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {0.002, 1}, {0.998, 254}, {3, 255}};
  // The handle dies at the end of each round, so the cases do not multiply with each other. The
  // inner ones show rounding to the nearest byte: 0.002 x 255 = 0.51 gives 1, and 0.998 x 255 =
  // 254.49 gives 254.
  for (const auto& c : cases) {
    const auto alpha = puppet.add_alpha(c.alpha);
    EXPECT_EQ(puppet.evaluate_colour() >> 24, c.byte) << c.alpha;
  }
}

TEST_F(PuppetColour, ReleasedValuesEndTheirEffect) {
  auto alpha = puppet.add_alpha(0.001);
  EXPECT_EQ(puppet.evaluate_colour() >> 24, 0u);  // Not drawn at all.
  // The intensity is one minus the value given, so a grey of 0 is the strongest and no grey at all
  // reads as 0.
  auto grey = puppet.add_grey(0.25f);
  EXPECT_FLOAT_EQ(puppet.grey_intensity(), 0.75f);
  alpha.reset();
  grey.reset();
  EXPECT_EQ(puppet.evaluate_colour(), 0xFFFFFFFFu);
  EXPECT_EQ(puppet.grey_intensity(), 0);
}

}  // namespace

namespace {

using namespace velmo;

/// A placed puppet of the fake model, which picks the side of each animation that the camera sees.
class FakePuppet3d final : public FakeModel<puppet::puppet3d_t>, public std::enable_shared_from_this<FakePuppet3d> {
 public:
  // The puppet's base is virtual, so this most derived class must construct it itself. Its kind
  // and name have to match the keys "S" and "fake3d" that Make wraps round the document.
  explicit FakePuppet3d(std::vector<Animation> animations)
      : puppet_t('S', "fake3d"), FakeModel(std::move(animations), math::Vector2{1, 1}) {}

  // Taking shared_from_this needs a puppet that a shared_ptr already owns, hence make_shared in
  // Make.
  std::shared_ptr<passive_t::source_t> push_passive(basic_string_t name, bool jitter) override {
    return make_passive(shared_from_this(), std::move(name), jitter);
  }

  std::shared_ptr<puppet3d_t> clone(const puppet::owner_t&) override { return nullptr; }
  math::Sphere bounding_sphere() const override { return {position(), 0}; }
};

/// The camera looks down on the origin from the front, where a yaw of -pi/2 faces it.
struct PuppetDisplay : testing::Test {
  PuppetDisplay() {
    puppet::reset_bt_puppet();
    const math::Matrix view = math::Matrix::look_at({0, 10, -30}, {}, {0, 1, 0});
    const math::Matrix projection = math::Matrix::perspective_fov(pi / 3, 16.0f / 9, 1, 100);
    renderer::frame_capture = {
        .viewport = {0, 0, 640, 360}, .view = view, .projection = projection, .product = view * projection};
  }
  ~PuppetDisplay() override {
    renderer::frame_capture = saved_capture;
    puppet::reset_bt_puppet();
  }

  std::shared_ptr<FakePuppet3d> Make(std::string_view document, std::vector<Animation> animations) {
    folder.write("data\\btPuppet.dat",
                 formats::pack_json(std::string(R"({"S": {"fake3d": )") + std::string(document) + "}}"));
    auto fake = std::make_shared<FakePuppet3d>(std::move(animations));
    fake->set_yaw(-pi / 2);
    fake->set_default_passive("stand", false);
    return fake;
  }

  // This initialiser runs before the constructor's body overwrites the global capture, so it holds
  // the earlier one for the destructor to restore.
  const renderer::capture_t saved_capture = renderer::frame_capture;
  GameFolder folder;
};

TEST_F(PuppetDisplay, TheVariantsThatAModelHasGiveTheDirectionMode) {
  // The fields are name, seconds and number of frames. A group's length is the mean of the
  // variants that count: (0.5 + 0.3) / 2 = 0.4 for "walk", (0.4 + 0.2) / 2 = 0.3 for "turn". Were
  // "turn_2" counted, its 9 seconds and 4 frames would spoil both the length and the stillness.
  const auto fake = Make("{}", {{"stand", 1, 4},
                                {"walk_4", 0.5, 3},
                                {"walk_0", 0.3, 3},
                                {"turn_1", 0.4, 1},
                                {"turn_3", 0.2, 1},
                                {"turn_2", 9, 4}});
  const struct {
    const char* name;
    int mode;
    double length;
    bool still, valid;
  } cases[] = {{"walk", 3, 0.4, false, true},  // Eight sides, though "walk_3" is missing.
               {"turn", 2, 0.3, true, true},   // Four sides count only the variants 1 and 3.
               {"stand", 1, 1, false, true},
               {"none", 1, 0, true, false}};
  for (const auto& c : cases) {
    const puppet::directional_info_t info = fake->directional_info(c.name);
    EXPECT_EQ(info.mode, c.mode) << c.name;
    EXPECT_DOUBLE_EQ(info.length, c.length) << c.name;
    EXPECT_EQ(info.still, c.still) << c.name;
    EXPECT_EQ(info.valid, c.valid) << c.name;
  }
}

TEST_F(PuppetDisplay, AnAnimationAndItsHeldLastFrameChangeSidesAsTheViewTurns) {
  std::vector<Animation> animations{{"stand", 1, 4}};
  // Five variants, 0 to 4, give the mode of eight sides, so the quarter turn from the front to the
  // side moves the index by two, from 0 to 2.
  for (int side = 0; side <= 4; ++side) animations.push_back({"FALL_" + std::to_string(side), 0.2, 3});
  const auto fake = Make(R"({"DEAD": ["FALL", [0, false, 1]]})", std::move(animations));
  fake->Run(0.01);
  ASSERT_TRUE(fake->play_motion("DEAD"));
  fake->Run(0.05);
  fake->set_yaw(0);  // Seen from the side while it falls: that side's variant goes on from the same time.
  fake->Run(0.05);
  EXPECT_EQ(fake->played, (std::vector<std::string>{"stand", "FALL_0", "FALL_2"}));
  EXPECT_EQ(fake->direction_index(), 2);

  fake->Run(0.2);  // The fall is over, and the wait of a second holds its last frame.
  // A wait is a track with an empty name, so the picture held has to come from the track before
  // it.
  ASSERT_EQ(fake->current_track()->name, "");
  fake->set_yaw(-pi / 2);
  fake->Run(0.1);  // The front's variant shows its last frame; the wait goes on by its own time.
  EXPECT_EQ(fake->played, (std::vector<std::string>{"stand", "FALL_0", "FALL_2", "FALL_0"}));
  EXPECT_EQ(fake->direction_index(), 0);
  // This is the full length of the fall: the variant brought in during the wait starts at its end
  // and does not fall again.
  EXPECT_DOUBLE_EQ(fake->animation_time(), 0.2);

  fake->Run(0.85);
  EXPECT_EQ(fake->current_track()->name, "");
  fake->Run(0.1);
  EXPECT_EQ(fake->player_state(), puppet::puppet_t::player_state_t::passive);
  EXPECT_EQ(fake->played.back(), "stand");
}

}  // namespace
