/*
 * Turns the words of a field definition file into values of the lent environment. Parse hands each
 * keyword to ReadWord, which takes exactly the values that belong to it, so that the next token is
 * again a keyword. Optional values end at a keyword, which is put back for that loop. The first
 * bad token throws Failure, which Parse turns into false without undoing what was stored. Words
 * act in file order, so a later one overwrites what an earlier one set.
 */
#include "field/format/field_extend.h"

#include <cmath>
#include <numbers>

#include "base/files/file_access.h"
#include "base/screen/screen.h"
#include "field/format/keywords.h"
#include "platform/text/sjis.h"

namespace {

using namespace extend_word;

constexpr double turn = 2 * std::numbers::pi;
constexpr uint32_t opaque = 0xFF000000;
constexpr float byte_scale = 255;
constexpr int title_integers = 6;
constexpr int title_optional_integers = 5;
constexpr float light_ambient_share = 0.1f;
constexpr float default_shadow_map_strength = 0.7f;
constexpr float default_shadow_map_bias = 0.01f;
constexpr std::array<int32_t, 2> default_glare_steps{4, 2};
constexpr std::array<float, 3> default_glare_args{0.06f, 0.3f, 0};

/// A colour of three bytes, of which each value gives its low 8 bits.
uint32_t PackColor(int32_t r, int32_t g, int32_t b) {
  // The mask wraps instead of clamping: 300 gives 44 and -1 gives 255, so no channel spills into
  // its neighbour.
  const auto byte = [](int32_t value) { return static_cast<uint32_t>(value) & 0xFF; };
  return opaque + (byte(r) << 16) + (byte(g) << 8) + byte(b);
}

gfx::Color LightColor(int32_t r, int32_t g, int32_t b) {
  return {static_cast<float>(r) / byte_scale, static_cast<float>(g) / byte_scale, static_cast<float>(b) / byte_scale,
          1};
}

// Yaw 0 points along x and 90 degrees along z, unlike the camera's yaw, whose zero looks along z.
math::Vector3 LightDirection(float yaw, float pitch) {
  return math::normalize(
      math::Vector3{std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)});
}

/// Non-finite angles count as 0.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0; }

/// The maximum raised by whole turns until it is not below the minimum.
float RaiseByTurns(float maximum, float minimum) {
  if (maximum >= minimum) return maximum;
  // A range from 350 to 10 degrees lacks 340, so one turn is added and the maximum becomes 370.
  // Both bounds must be finite, or the count of turns is not.
  const double turns = std::ceil((static_cast<double>(minimum) - maximum) / turn);
  auto raised = static_cast<float>(maximum + turns * turn);
  // Rounding to float may leave it a hair below.
  if (raised < minimum) raised = static_cast<float>(raised + turn);
  return raised;
}

const std::string& InvalidDescription() { return "拡張データの記述が間違ってます。%s"_sjis; }

}  // namespace

bool CFieldExtend::Parse(const char* token) try {
  for (; token; token = Next()) ReadWord(token);
  return true;
} catch (const Failure&) {
  return false;
}

void CFieldExtend::ReadWord(const char* token) {
  SFieldEnv& env = env_;
  const int word = FindExtendKeyword(token);
  switch (word) {
    case title: return ReadTitle();
    case bg_image: return ReadBackgroundImage();
    case bg_color: {
      const std::string& message = "バックグラウンド色の指定が間違ってます。%s"_sjis;
      // Separate declarators are read from left to right. As arguments of PackColor the three
      // calls could run in any order and swap the channels. The colour is stored only after all
      // three have passed.
      const int32_t r = RequireInteger(message), g = RequireInteger(message), b = RequireInteger(message);
      env.bgColor = PackColor(r, g, b);
      return;
    }
    case bg_form: return ReadBackgroundForm();
    case sky: {
      const std::string& message = "空の指定が間違ってます。%s"_sjis;
      env.sky = RequireName(message);
      env.skyArgs[0] = RequireNumber(message);
      env.skyArgs[1] = RequireNumber(message);
      return;
    }
    case camera: {
      const std::string& message = "カメラの指定が間違ってます。%s"_sjis;
      // Each value is stored as it is read, so an error at the pitch leaves the new point and yaw
      // beside the old pitch.
      for (float* value : {&env.camera.at.x, &env.camera.at.y, &env.camera.at.z}) *value = RequireNumber(message);
      env.camera.yaw = RequireNumber(message) * field_degree;
      env.camera.pitch = RequireNumber(message) * field_degree;
      env.camera.distance = RequireNumber(message);
      return;
    }
    case camera_pos: {
      const std::string& message = "カメラ位置範囲の指定が間違ってます。%s"_sjis;
      for (math::Vector3* corner : {&env.cameraPosMin, &env.cameraPosMax}) {
        for (float* value : {&corner->x, &corner->y, &corner->z}) *value = RequireNumber(message);
      }
      return;
    }
    case camera_axis: return ReadCameraAxis();
    case camera_angle: {
      const std::string& message = "カメラ仰角範囲の指定が間違ってます。%s"_sjis;
      env.cameraAngleMin = RequireNumber(message) * field_degree;
      env.cameraAngleMax = RequireNumber(message) * field_degree;
      return;
    }
    case camera_zoom: {
      const std::string& message = "カメラズーム範囲の指定が間違ってます。%s"_sjis;
      env.cameraZoomMin = RequireNumber(message);
      env.cameraZoomMax = RequireNumber(message);
      return;
    }
    case camera_speed:
      // All six are required, in the order in which SFieldEnv::Approach uses them: look-at x, y,
      // z, yaw, pitch, distance.
      for (float& speed : env.cameraSpeed) speed = RequireNumber("カメラ速度の指定が間違ってます。%s"_sjis);
      return;
    case camera_offset:
      for (float* value : {&env.cameraOffset.x, &env.cameraOffset.y, &env.cameraOffset.z}) {
        *value = RequireNumber("カメラオフセットの指定が間違ってます。%s"_sjis);
      }
      return;
    case perspective: return ReadPerspective();
    case light: return ReadLight();
    case light_diffuse:
    case light_specular:
    case light_ambient: {
      const std::string& message = word == light_diffuse ? "ライトのディフューズの指定が間違ってます。%s"_sjis
                                   : word == light_specular ? "ライトのスペキュラの指定が間違ってます。%s"_sjis
                                                            : "ライトのアンビエントの指定が間違ってます。%s"_sjis;
      const int32_t r = RequireInteger(message), g = RequireInteger(message), b = RequireInteger(message);
      gfx::Light& light0 = env.lights[0];
      (word == light_diffuse    ? light0.diffuse
       : word == light_specular ? light0.specular
                                : light0.ambient) = LightColor(r, g, b);
      // Only the diffuse word switches light 0 on; the specular, ambient and direction words
      // change its values and leave the switch alone.
      if (word == light_diffuse) env.lightEnable[0] = 1;
      return;
    }
    case light_dir: {
      const std::string& message = "ライトの方向の指定が間違ってます。%s"_sjis;
      // Yaw comes first in the file, so it is read before the call that reads the pitch.
      const float yaw = RequireNumber(message) * field_degree;
      env.lights[0].direction = LightDirection(yaw, RequireNumber(message) * field_degree);
      return;
    }
    case ambient: {
      const std::string& message = "アンビエントの指定が間違ってます。%s"_sjis;
      const int32_t r = RequireInteger(message), g = RequireInteger(message), b = RequireInteger(message);
      env.ambient = PackColor(r, g, b);
      return;
    }
    case specular: env.specular = 1; return;
    case fog: {
      const std::string& message = "フォグの指定が間違ってます。%s"_sjis;
      env.fogStart = RequireNumber(message);
      env.fogEnd = RequireNumber(message);
      const int32_t r = RequireInteger(message), g = RequireInteger(message), b = RequireInteger(message);
      env.fogColor = PackColor(r, g, b);
      // Switched on last, so a faulty fog entry does not enable fog, though its start and end may
      // already have changed.
      env.fogEnable = 1;
      return;
    }
    case shadow: return ReadShadow();
    case shadowmap: return ReadShadowMap();
    case glare: return ReadGlare();
    // A surplus value after a complete entry also lands here, since it is taken for a keyword. The
    // token is passed along because Parse receives its first one as an argument, not through Next.
    default: Fail(InvalidDescription(), token);
  }
}

// The title's values are checked and dropped; nothing reaches the environment.
void CFieldExtend::ReadTitle() {
  const std::string& message = "タイトルの指定が間違ってます。%s"_sjis;
  RequireName(message);
  for (int i = 0; i < title_integers; ++i) RequireInteger(message);
  for (int i = 0; i < title_optional_integers; ++i) {
    // Tests whether a value is there, not what it is: a 0 counts as read.
    if (!OptionalInteger(message)) return;
  }
  // After all eleven integers one more token of any kind is swallowed, unless it is a keyword.
  const char* token = Next();
  if (token && IsKeyword(token)) PushBack();
}

void CFieldExtend::ReadBackgroundImage() {
  const std::string& message = "バックグラウンド画像の指定が間違ってます。%s"_sjis;
  env_.bgImage = RequireName(message);
  env_.bgImageArgs[0] = RequireNumber(message);
  env_.bgImageArgs[1] = RequireNumber(message);
  // 0 means that no colour was given. PackColor sets the top byte, so even a black from an earlier
  // word is 0xFF000000 and stays; a colour word after the image replaces the white.
  if (env_.bgColor == 0) env_.bgColor = 0xFFFFFFFF;
}

void CFieldExtend::ReadBackgroundForm() {
  const std::string& message = "バックグラウンド形状の指定が間違ってます。%s"_sjis;
  constexpr WordChoice forms[] = {{flat, SFieldEnv::Flat},
                                  {extend_word::pipe, SFieldEnv::Pipe},
                                  {sphere, SFieldEnv::Sphere},
                                  {landscape, SFieldEnv::Landscape}};
  env_.bgForm = RequireChoice(message, forms);
  // Only the landscape takes an argument. A number after another form is left to ReadWord, which
  // fails on it.
  if (env_.bgForm != SFieldEnv::Landscape) return;
  if (const auto argument = OptionalNumber(message)) env_.bgFormArg = *argument;
}

void CFieldExtend::ReadCameraAxis() {
  const std::string& message = "カメラ方角範囲の指定が間違ってます。%s"_sjis;
  // The minimum must be stored first, as the maximum is raised against it: 270 and 90 degrees
  // become 270 to 450, a half turn across zero. An infinite bound would break the count of turns,
  // hence the zero.
  env_.cameraAxisMin = FiniteOrZero(RequireNumber(message) * field_degree);
  env_.cameraAxisMax = RaiseByTurns(FiniteOrZero(RequireNumber(message) * field_degree), env_.cameraAxisMin);
}

void CFieldExtend::ReadPerspective() {
  const std::string& message = "パースの指定が間違ってます。%s"_sjis;
  env_.fov = RequireNumber(message) * field_degree;
  env_.zNear = RequireNumber(message);
  env_.zFar = RequireNumber(message);
  const auto aspect = OptionalNumber(message);
  // Without an aspect the screen's is taken again, even if an earlier perspective word had set
  // another.
  env_.aspect = aspect ? *aspect : static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight);
}

void CFieldExtend::ReadLight() {
  const std::string& message = "ライトの指定が間違ってます。%s"_sjis;
  const int32_t r = RequireInteger(message), g = RequireInteger(message), b = RequireInteger(message);
  const float yaw = RequireNumber(message) * field_degree;
  const float pitch = RequireNumber(message) * field_degree;
  gfx::Light& light0 = env_.lights[0];
  // Sets all three colours of light 0, so separate specular or ambient words count only after this
  // one. For 255, 128, 0 the ambient becomes about 0.1, 0.05, 0.
  light0.diffuse = light0.specular = LightColor(r, g, b);
  light0.ambient = {light0.diffuse.r * light_ambient_share, light0.diffuse.g * light_ambient_share,
                    light0.diffuse.b * light_ambient_share, light_ambient_share};
  light0.direction = LightDirection(yaw, pitch);
  env_.lightEnable[0] = 1;
}

void CFieldExtend::ReadShadow() {
  const std::string& message = "影の指定が間違ってます。%s"_sjis;
  env_.shadowArgs[0] = RequireNumber(message);
  env_.shadowArgs[1] = RequireNumber(message);
  if (const auto third = OptionalNumber(message)) env_.shadowArgs[2] = *third;
}

void CFieldExtend::ReadShadowMap() {
  // The word alone turns the shadow map on with these defaults. Both values may be absent, and a
  // token that is no number is put back rather than reported here; ReadWord then judges it.
  env_.shadowMapStrength = default_shadow_map_strength;
  env_.shadowMapBias = default_shadow_map_bias;
  const char* strength = Next();
  if (!IsNumber(strength)) {
    if (strength) PushBack();
    return;
  }
  env_.shadowMapStrength = ReadNumber(strength);
  const char* bias = Next();
  if (IsNumber(bias)) {
    env_.shadowMapBias = ReadNumber(bias);
  } else if (bias) {
    PushBack();
  }
}

void CFieldExtend::ReadGlare() {
  const std::string& message = "グレアの指定が間違ってます。%s"_sjis;
  // Defaults come first because the list may stop after any value. The file gives intensity,
  // overlay alpha, then streak length, hence the order 1, 2, 0. With two numbers only, the length
  // stays 0.06 and the steps 4 and 2.
  env_.glareSteps = default_glare_steps;
  env_.glareArgs = default_glare_args;
  for (float* value : {&env_.glareArgs[1], &env_.glareArgs[2], &env_.glareArgs[0]}) {
    const auto read = OptionalNumber(message);
    if (!read) return;
    *value = *read;
  }
  for (int32_t& steps : env_.glareSteps) {
    const auto read = OptionalInteger(message);
    if (!read) return;
    steps = *read;
  }
}

bool LoadFieldExtend(SFieldEnv& env, std::string_view path) {
  // A missing file ends here, before a reader is made.
  if (!FindFile(path)) return false;
  return CFieldExtend(env).Load(path);
}
