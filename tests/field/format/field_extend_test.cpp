/*
 * Writes small environment files, reads them with LoadFieldExtend and checks the resulting
 * SFieldEnv and the log. The format is a run of @ words, each followed by its values, and line
 * breaks matter only for comments and for the line number in an error. Values go into the
 * environment as they are read, so after a failure it holds a mixture of file values and defaults.
 * A caller that wants all or nothing has to discard it.
 */
#include "field/format/field_extend.h"

#include <gmock/gmock.h>

#include <numbers>

#include "base/screen/screen.h"
#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

namespace {

constexpr float degree = std::numbers::pi_v<float> / 180;

/// Reads the text as "map_env.txt".
struct Loaded {
  // The file is read during construction, so the log and the environment are ready as soon as the
  // object exists.
  explicit Loaded(std::string_view text) {
    folder.write("map_env.txt", text);
    ok = LoadFieldExtend(env, "map_env.txt");
  }

  GameFolder folder;
  SFieldEnv env;
  bool ok = false;
};

// The camera may turn through a full circle by default, and no light is enabled even though the
// first one already has a type and direction.
TEST(FieldExtend, DefaultsAreThoseOfAnEmptyField) {
  const SFieldEnv env;
  EXPECT_FLOAT_EQ(env.cameraAngleMin, 20 * degree);
  EXPECT_FLOAT_EQ(env.cameraAngleMax, 40 * degree);
  EXPECT_FLOAT_EQ(env.cameraAxisMax, 2 * std::numbers::pi_v<float>);
  EXPECT_EQ(env.camera.distance, 80);
  EXPECT_FLOAT_EQ(env.fov, std::numbers::pi_v<float> / 16);
  EXPECT_FLOAT_EQ(env.aspect, static_cast<float>(ScreenWidth) / ScreenHeight);
  EXPECT_EQ(env.lights[0].type, gfx::LightType::Directional);
  EXPECT_EQ(env.lights[0].direction, (math::Vector3{1, 1, 1}));
  EXPECT_EQ(env.lights[1].type, gfx::LightType::None);
  EXPECT_EQ(env.lightEnable[0], 0);
  EXPECT_EQ(env.ambient, 0xFF000000);
  EXPECT_EQ(env.shadowArgs[2], 0.1f);
}

// Several words may share a line, their case does not matter, and a quoted title may contain a
// space. The title also accepts a long tail of further values, while most other words refuse a
// surplus one.
TEST(FieldExtend, ReadsEveryWord) {
  const Loaded file(
      "@title \"庭 garden\" 1 2 3 4 5 6 7 8 9 10 11 dropped\r\n"
      "@BG_IMAGE bg.png 0.5 0.25 @bg_form landscape 3 @sky sky.png 0.1 0.2\r\n"
      "@camera 1 2 3 90 30 100 @camera_pos -1 -2 -3 4 5 6 @camera_axis 350 10 @camera_angle 10 60\r\n"
      "@camera_zoom 50 300 @camera_speed 1 2 3 4 5 6 @camera_offset 0 5 0 @perspective 45 1 5000 1.5\r\n"
      "@light 255 255 255 0 90 @light_specular 0 255 0 @ambient 0x10 32 288 @specular\r\n"
      "@fog 100 400 0 0 0 @shadow 1 2 @shadowmap 0.5 @glare 0.4 0.5 0.07 6\r\n"_sjis);
  EXPECT_TRUE(file.ok);
  EXPECT_EQ(file.folder.log(), "");
  const SFieldEnv& env = file.env;
  EXPECT_EQ(env.bgImage, "bg.png");
  EXPECT_EQ(env.bgImageArgs, (std::array<float, 2>{0.5f, 0.25f}));
  // No @bg_color is given: the image word itself sets the colour to opaque white, where the
  // default is 0.
  EXPECT_EQ(env.bgColor, 0xFFFFFFFF);
  EXPECT_EQ(env.bgForm, SFieldEnv::Landscape);
  EXPECT_EQ(env.bgFormArg, 3);
  EXPECT_EQ(env.sky, "sky.png");
  EXPECT_EQ(env.skyArgs, (std::array<float, 2>{0.1f, 0.2f}));
  EXPECT_EQ(env.camera.at, (math::Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(env.camera.yaw, 90 * degree);
  EXPECT_FLOAT_EQ(env.camera.pitch, 30 * degree);
  EXPECT_EQ(env.camera.distance, 100);
  EXPECT_EQ(env.cameraPosMin, (math::Vector3{-1, -2, -3}));
  EXPECT_EQ(env.cameraPosMax, (math::Vector3{4, 5, 6}));
  // The range 350 to 10 crosses zero, so a whole turn is added to its upper end: 370 degrees, or
  // 6.458. This keeps the minimum at or below the maximum.
  EXPECT_NEAR(env.cameraAxisMin, 6.109f, 0.001f);
  EXPECT_NEAR(env.cameraAxisMax, 6.458f, 0.001f);
  EXPECT_FLOAT_EQ(env.cameraAngleMax, 60 * degree);
  EXPECT_EQ(env.cameraZoomMin, 50);
  EXPECT_EQ(env.cameraZoomMax, 300);
  EXPECT_EQ(env.cameraSpeed, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(env.cameraOffset, (math::Vector3{0, 5, 0}));
  EXPECT_FLOAT_EQ(env.fov, 45 * degree);
  EXPECT_EQ(env.aspect, 1.5f);
  EXPECT_EQ(env.zFar, 5000);
  EXPECT_EQ(env.lightEnable[0], 1);
  EXPECT_EQ(env.lights[0].diffuse, (gfx::Color{1, 1, 1, 1}));
  EXPECT_EQ(env.lights[0].specular, (gfx::Color{0, 1, 0, 1}));
  // @light derives the ambient colour as a tenth of the diffuse one, alpha included.
  EXPECT_FLOAT_EQ(env.lights[0].ambient.r, 0.1f);
  EXPECT_FLOAT_EQ(env.lights[0].ambient.a, 0.1f);
  EXPECT_NEAR(env.lights[0].direction.x, 0, 1e-6);
  EXPECT_NEAR(env.lights[0].direction.y, 1, 1e-6);
  EXPECT_EQ(env.ambient, 0xFF002020u);  // 0x10 reads as 0; 288 keeps its low 8 bits
  EXPECT_EQ(env.specular, 1);
  EXPECT_EQ(env.fogEnable, 1);
  EXPECT_EQ(env.fogColor, 0xFF000000);
  EXPECT_EQ(env.fogEnd, 400);
  EXPECT_EQ(env.shadowArgs, (std::array<float, 3>{1, 2, 0.1f}));
  EXPECT_EQ(env.shadowMapStrength, 0.5f);
  EXPECT_EQ(env.shadowMapBias, 0.01f);
  // The values are stored in another order than they are written: the third, 0.07, comes first,
  // and the fourth goes into the steps.
  EXPECT_EQ(env.glareArgs, (std::array<float, 3>{0.07f, 0.4f, 0.5f}));
  EXPECT_EQ(env.glareSteps, (std::array<int32_t, 2>{6, 2}));
}

// A word ends where the next @ begins, and the values left out get defaults. A bare @glare
// therefore still sets its arguments. @light_diffuse enables the light by itself, and 51 / 255
// gives 0.2.
TEST(FieldExtend, OptionalValuesGiveWayToTheNextWord) {
  const Loaded file(
      "@bg_color 1 2 3 @bg_form landscape @glare @perspective 45 1 5000 @shadowmap @light_diffuse 0 0 51");
  EXPECT_TRUE(file.ok);
  EXPECT_EQ(file.env.bgColor, 0xFF010203);
  EXPECT_EQ(file.env.bgFormArg, 0);
  EXPECT_EQ(file.env.glareSteps, (std::array<int32_t, 2>{4, 2}));
  EXPECT_EQ(file.env.glareArgs, (std::array<float, 3>{0.06f, 0.3f, 0}));
  EXPECT_FLOAT_EQ(file.env.aspect, static_cast<float>(ScreenWidth) / ScreenHeight);
  EXPECT_EQ(file.env.shadowMapStrength, 0.7f);
  EXPECT_EQ(file.env.shadowMapBias, 0.01f);
  EXPECT_EQ(file.env.lights[0].diffuse, (gfx::Color{0, 0, 0.2f, 1}));
  EXPECT_EQ(file.env.lightEnable[0], 1);
}

// Adding one turn at a time would never finish here: at 1e30 a float is too coarse for 2 pi to
// change it. The second value is beyond the range of a float, and the maximum then falls back to
// the minimum of 0.
TEST(FieldExtend, CameraAxisTakesWholeTurnsAtOnce) {
  const Loaded huge("@camera_axis 1e30 0");
  EXPECT_TRUE(huge.ok);
  EXPECT_GE(huge.env.cameraAxisMax, huge.env.cameraAxisMin);
  const Loaded infinite("@camera_axis 0 -1e999");
  EXPECT_EQ(infinite.env.cameraAxisMax, 0);
}

// A message names the word that did not fit, or null where the text ended too early. Unknown words
// and surplus values share one general message. Where a whole number is wanted, as in a colour, a
// value like .5 is refused.
TEST(FieldExtend, StopsAtTheFirstErrorWithItsLine) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"@camera 1 2", "カメラの指定が間違ってます。null"},
      {"// comment\r\nflat", "拡張データの記述が間違ってます。flat"},
      {"@blend alpha", "拡張データの記述が間違ってます。@blend"},
      {"@specular 1", "拡張データの記述が間違ってます。1"},
      {"@shadowmap x", "拡張データの記述が間違ってます。x"},
      {"@title @x", "タイトルの指定が間違ってます。@x"},
      {"@bg_image a 1 b", "バックグラウンド画像の指定が間違ってます。b"},
      {"@bg_color 1 2 .5", "バックグラウンド色の指定が間違ってます。.5"},
      {"@bg_form cube", "バックグラウンド形状の指定が間違ってます。cube"},
      {"@sky s 1", "空の指定が間違ってます。null"},
      {"@camera_pos 1 2 3 4 5 x", "カメラ位置範囲の指定が間違ってます。x"},
      {"@camera_axis 1", "カメラ方角範囲の指定が間違ってます。null"},
      {"@camera_angle x", "カメラ仰角範囲の指定が間違ってます。x"},
      {"@camera_zoom 1 y", "カメラズーム範囲の指定が間違ってます。y"},
      {"@camera_speed 1 2 3 4 5", "カメラ速度の指定が間違ってます。null"},
      {"@camera_offset 1 2 @fog", "カメラオフセットの指定が間違ってます。@fog"},
      {"@perspective 45 1 5000 wide", "パースの指定が間違ってます。wide"},
      {"@light 1 2 3 4", "ライトの指定が間違ってます。null"},
      {"@light_diffuse 1 2 .3", "ライトのディフューズの指定が間違ってます。.3"},
      {"@light_specular 1", "ライトのスペキュラの指定が間違ってます。null"},
      {"@light_ambient a", "ライトのアンビエントの指定が間違ってます。a"},
      {"@light_dir 1", "ライトの方向の指定が間違ってます。null"},
      {"@ambient 1 2", "アンビエントの指定が間違ってます。null"},
      {"@fog 1 2 3 4 .5", "フォグの指定が間違ってます。.5"},
      {"@shadow 1 z", "影の指定が間違ってます。z"},
      {"@glare 1 2 3 .4", "グレアの指定が間違ってます。.4"},
  };
  for (const auto& c : cases) {
    const Loaded file("\r\n" + c.text);
    EXPECT_FALSE(file.ok) << c.text;
    const int line = 2 + static_cast<int>(std::ranges::count(c.text, '\n'));
    // Compares the whole log, so a second message after the first error would fail too.
    EXPECT_EQ(file.folder.log(),
              fmt::format("CFieldExtend: error: file(map_env.txt): line({}): {}\r\n", line, sjis::from_utf8(c.message)))
        << c.text;
  }
}

// Even the word that fails leaves its mark: the minimum zoom of 1 is stored before the missing
// maximum is noticed.
TEST(FieldExtend, KeepsWhatWasReadBeforeAnError) {
  const Loaded file("@fog 1 2 3 4 5 @camera_zoom 1");
  EXPECT_FALSE(file.ok);
  EXPECT_EQ(file.env.fogEnable, 1);
  EXPECT_EQ(file.env.cameraZoomMin, 1);
}

// An empty file counts as not loaded, but without an error in the log, whereas a lone comment is
// enough for success.
TEST(FieldExtend, EmptyAndMissingFiles) {
  EXPECT_TRUE(Loaded("// only a comment\r\n").ok);
  const Loaded empty("");
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.folder.log(), "");
  SFieldEnv env;
  EXPECT_FALSE(LoadFieldExtend(env, "missing_env.txt"));
}

}  // namespace
