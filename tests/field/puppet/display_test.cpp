#include <gtest/gtest.h>

#include <numbers>

#include "base/support/game_folder.h"
#include "field/puppet/puppet3d.h"
#include "field/support/fake_puppet.h"

namespace {

using velmo::puppet::choose_direction;

constexpr float pi = std::numbers::pi_v<float>;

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
  EXPECT_EQ(puppet.evaluate_colour(), 0xFF408020u);
  const auto alpha = puppet.add_alpha(0.5);
  const auto second_alpha = puppet.add_alpha(0.5);
  EXPECT_EQ(puppet.evaluate_colour() >> 24, 64u);
}

TEST_F(PuppetColour, ReleasedValuesEndTheirEffect) {
  auto alpha = puppet.add_alpha(0.001);
  EXPECT_EQ(puppet.evaluate_colour() >> 24, 0u);  // Not drawn at all.
  auto grey = puppet.add_grey(0.25f);
  EXPECT_FLOAT_EQ(puppet.grey_intensity(), 0.75f);
  alpha.reset();
  grey.reset();
  EXPECT_EQ(puppet.evaluate_colour(), 0xFFFFFFFFu);
  EXPECT_EQ(puppet.grey_intensity(), 0);
}

}  // namespace
