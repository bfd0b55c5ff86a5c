/*
 * Turns the tester's mouse, keyboard and pad input into steps of the character, moves of the
 * camera and motions to play. Control drives it once a frame: a return to the script is tested
 * first and ends that frame's handling, then a walking and a facing direction are gathered, which
 * a camera move cancels, and last the character walks, turns and animates. The camera functions
 * write the shared SceneFieldEnv.camera, and steering reads its pitch back. The chosen motion and
 * its loop flag belong to the file and not to a CEffTest, so they outlast any one test.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "base/process/process_stack.h"
#include "base/screen/typed_keys.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "effect/sound/play_se.h"
#include "field/collision/body.h"
#include "field/object/effect_test.h"
#include "field/object/scene_field.h"
#include "field/object/sprite_object.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "platform/math/matrix.h"
#include "script/variables/variables.h"

namespace tessar {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float degree = pi / 180;
constexpr float walk_speed = 24;  ///< Units a second.
constexpr int32_t stick_reach = 1000;
// The idle test and the steering share this limit, so they never disagree: 499 is still rest, 500
// steers.
constexpr int32_t stick_dead_zone = 499;
constexpr int32_t result_menu = 1;  ///< `EFFRSL_MENU`: the tester went back to the script.
constexpr int still_click = 2;      ///< Pixels that a click may wander and still be a click.
constexpr float zoom_notch = 5;
constexpr float zoom_speed = 100;  ///< Units a second.
// In radians a second, about 25 degrees.
constexpr float pitch_key_speed = 0.4363323f;
// What a pixel of a drag does to the camera.
constexpr float yaw_per_pixel = degree * 0.25f;
constexpr float pitch_per_pixel = degree * 0.125f;
// About 1.12 units a pixel, so a drag of 10 pixels changes the distance by about 11.
constexpr float distance_per_pixel = degree * 64;
constexpr float yaw_key_speed = pi / 2;

/// The motions that Shift and a digit play, by number from 1.
constexpr std::array<const char*, 10> motion_patterns = {"ATTACK0_%d", "ATTACK10_%d", "CAST0_%d", "CAST1_%d",
                                                         "DAMAGE_%d",  "DEFENSE_%d",  "JUMP0_%d", "JUMP1_%d",
                                                         "FAINT_%d",   "BASIC_%d"};
// Runs parallel to motion_patterns: the index of the key is the index of the pattern, and the
// digit 0 stands last, for motion 10. Both arrays must change together.
constexpr std::array<int, 10> motion_keys = {
    scan_code::digit_1, scan_code::digit_2, scan_code::digit_3, scan_code::digit_4, scan_code::digit_5,
    scan_code::digit_6, scan_code::digit_7, scan_code::digit_8, scan_code::digit_9, scan_code::digit_0};

/// The selected motion, 0 for none, with whether it loops.
int selected_motion = 0;
bool motion_loops = false;

// Dereferences the instance unchecked, so every helper below relies on Control having returned
// early when there is none.
const DIApplication& Input() { return *DIApplication::Instance(); }
bool Held(int key) { return Input().keys.Down(static_cast<size_t>(key)); }
bool Pressed(int key) { return Input().keys.Pressed(static_cast<size_t>(key)); }
bool ButtonHeld(int button) { return Input().mouse_buttons.Down(static_cast<size_t>(button)); }
bool ButtonPressed(int button) { return Input().mouse_buttons.Pressed(static_cast<size_t>(button)); }
bool ButtonReleased(int button) { return Input().mouse_buttons.Released(static_cast<size_t>(button)); }
bool PadPressed(int button) { return Input().pad_buttons.Pressed(static_cast<size_t>(button)); }
bool ShiftHeld() { return Held(scan_code::left_shift) || Held(scan_code::right_shift); }
bool ControlHeld() { return Held(scan_code::left_control) || Held(scan_code::right_control); }
math::Point Cursor() { return platform::host().input().pointer(); }

// A device that is absent counts as idle, here and in the two tests below; otherwise the wait for
// idle input could never end without it.
bool MouseIdle() {
  const DIApplication& input = Input();
  return !input.HasMouse() || (input.mouse.wheel == 0 && !input.mouse_buttons.AnyDown());
}

bool KeyboardIdle() {
  if (!Input().HasKeyboard()) return true;
  static constexpr std::array keys = {
      scan_code::left_shift,  scan_code::right_shift, scan_code::left_alt, scan_code::right_alt, scan_code::up,
      scan_code::down,        scan_code::left,        scan_code::right,    scan_code::enter,     scan_code::escape,
      scan_code::space,       scan_code::numpad_1,    scan_code::numpad_2, scan_code::numpad_3,  scan_code::numpad_4,
      scan_code::numpad_5,    scan_code::numpad_6,    scan_code::numpad_7, scan_code::numpad_8,  scan_code::numpad_9,
      scan_code::numpad_enter};
  // Only the listed keys hold up the wait. A letter or a digit of the main row may stay down.
  return std::ranges::none_of(keys, [](int key) { return Held(key); });
}

bool PadIdle() {
  const DIApplication& input = Input();
  if (!input.HasPad()) return true;
  const math::Point stick = input.pad.stick;
  return std::abs(stick.x) <= stick_dead_zone && std::abs(stick.y) <= stick_dead_zone && !input.pad_buttons.AnyDown();
}

/// Where the keys and the stick point, from -1000 to 1000 a key; none while nothing is pushed.
std::optional<math::Vector2> SteeringVector() {
  const math::Point stick = Input().pad.stick;
  // One axis beyond the dead zone lets both through unchanged, so a stick at (600, 200) steers by
  // exactly that, while (400, 400) counts as no push.
  const bool pushed = std::abs(stick.x) > stick_dead_zone || std::abs(stick.y) > stick_dead_zone;
  int32_t x = pushed ? stick.x : 0;
  int32_t y = pushed ? stick.y : 0;
  struct Push {
    int key;
    int x, y;
  };
  // Every held key adds its push, so up with right gives (1000, -1000), the same as numpad 9
  // alone. Numpad 5 pushes down like numpad 2.
  static constexpr std::array<Push, 13> pushes = {{{scan_code::down, 0, 1},
                                                   {scan_code::numpad_2, 0, 1},
                                                   {scan_code::numpad_5, 0, 1},
                                                   {scan_code::up, 0, -1},
                                                   {scan_code::numpad_8, 0, -1},
                                                   {scan_code::right, 1, 0},
                                                   {scan_code::numpad_6, 1, 0},
                                                   {scan_code::left, -1, 0},
                                                   {scan_code::numpad_4, -1, 0},
                                                   {scan_code::numpad_9, 1, -1},
                                                   {scan_code::numpad_3, 1, 1},
                                                   {scan_code::numpad_1, -1, 1},
                                                   {scan_code::numpad_7, -1, -1}}};
  for (const Push& push : pushes) {
    if (!Held(push.key)) continue;
    x += push.x * stick_reach;
    y += push.y * stick_reach;
  }
  // Opposite keys cancel out: up and down together give no steering, just as if nothing were held.
  if (x == 0 && y == 0) return std::nullopt;
  return math::Vector2{static_cast<float>(x), static_cast<float>(y)};
}

/// A direction on the screen turned into the world, level.
math::Vector3 IntoWorld(math::Vector3 d) {
  const math::Matrix& view = D3D_State().view;
  // The two elements are the x and z parts of the camera's right axis. Pitching the camera does
  // not change their ratio, so the angle holds the yaw alone, and rotating by its negative carries
  // a screen direction into the world. The direction is normalized first, so the length of the
  // input has no effect on the walking speed.
  const float view_yaw = std::atan2(view.m[2][0], view.m[0][0]);
  math::Vector3 world = transform_coord(normalize(d), math::Matrix::rotation_y(-view_yaw));
  world.y = 0;
  return world;
}

math::Vector3 WorldDirection(math::Vector2 steering) {
  const float pitch = SceneFieldEnv.camera.pitch;
  // Screen y grows downwards and depth grows away from the camera, hence the minus. The tangent of
  // the pitch weighs depth against the sideways part: at a tangent of 0.5, up and right, (1000,
  // -1000), becomes 1000 sideways and 500 in depth.
  const auto depth = static_cast<float>(-math::truncate(std::tan(pitch) * steering.y));
  return IntoWorld({steering.x, 0, depth});
}

math::Vector3 TowardCursor(const CObject& character) {
  // The cursor and the viewport are both in pixels of the back buffer, in which the virtual screen is fitted.
  const math::Point cursor = Cursor();
  const gfx::Viewport& viewport = D3D_State().viewport;
  const auto x = static_cast<float>(cursor.x);
  const auto y = static_cast<float>(cursor.y);
  const gfx::State& state = D3D_State();
  // Projects the character to the screen. Dividing by w gives -1 to 1 across the viewport, which
  // is then scaled to pixels: in a viewport 800 wide that starts at 0, a value of 0.5 lands at
  // 600. Vertically the sign flips, as clip space points up and pixels count down.
  const math::Vector4 clip = transform(character.GetPos(), state.view * state.projection);
  const float screen_x = viewport.x + (clip.x / clip.w + 1) * 0.5f * static_cast<float>(viewport.width);
  const float screen_y = viewport.y + (1 - clip.y / clip.w) * 0.5f * static_cast<float>(viewport.height);
  // The vertical difference is taken the other way round, so a cursor above the character points
  // into the depth of the scene.
  return IntoWorld({x - screen_x, 0, screen_y - y});
}

std::string BaseAnimation(const CObject& character, bool walking) {
  // Sprites use one pattern for standing and walking alike; the other kinds have a name for each.
  if (character.kind == CObject::Sprite) return "RUN_%d";
  return walking ? "RUN" : "STAND";
}

}  // namespace

void CEffTest::Control(double dt) {
  // The lock keeps the character alive until the end of the frame, even if something called from
  // here drops it elsewhere.
  const ObjectHandle character = player.lock();
  // Without input, as when its devices could not be opened, nobody steers.
  if (!character || !DIApplication::Instance()) return;
  // Input that was already held when the wait began must be let go first. Until then nothing is
  // handled, not even Escape, so a leftover press cannot count as a command here.
  if (waitForIdle) {
    if (!MouseIdle() || !KeyboardIdle() || !PadIdle()) return;
    waitForIdle = false;
  }
  if (ReturnToScript(*character)) return;

  math::Vector3 walking, facing;
  bool hide_cursor = false;
  if (!ShiftHeld()) {
    // The latch stays set until both buttons are up. After a drag with both, letting go of the
    // right one first would otherwise send the character off towards the cursor while the left is
    // still down.
    if (ButtonHeld(mouse_button::right)) rightLatch = true;
    if (!ButtonHeld(mouse_button::right) && !ButtonHeld(mouse_button::left)) rightLatch = false;
    const std::optional<math::Vector2> steering = SteeringVector();
    if (ButtonHeld(mouse_button::left)) {
      if (!rightLatch) walking = facing = TowardCursor(*character);
    } else if (steering) {
      walking = facing = WorldDirection(*steering);
      hide_cursor = true;
    } else if (CursorState != cursor_state::hidden && Input().mouse.motion.x != 0 && Input().mouse.motion.y != 0) {
      facing = TowardCursor(*character);
    }
  }
  if (!ControlHeld()) {
    // Both calls are made before their results are combined; joined directly in the condition, a
    // mouse move would short-circuit the keyboard's part. Holding Control leaves the camera alone.
    const bool mouse_turned = MouseCamera(dt);
    const bool keys_turned = KeyboardCamera(ShiftHeld(), ShiftHeld(), dt);
    // A frame that moves the camera does not move the character, since a direction taken from the
    // screen would swing with the view.
    if (mouse_turned || keys_turned) walking = facing = {};
    if (keys_turned) hide_cursor = true;
  }
  if (ShiftHeld()) {
    // There is no break, so of several digits pressed in the same frame the last in the array
    // wins. Z decides at that moment whether the motion loops.
    for (size_t i = 0; i < motion_keys.size(); ++i) {
      if (!Pressed(motion_keys[i])) continue;
      selected_motion = static_cast<int>(i) + 1;
      motion_loops = Held(scan_code::z);
    }
  }
  // Walking ends a looping motion, which would otherwise go on for good. A motion that plays once
  // is kept and still starts below.
  if (walking != math::Vector3{} && motion_loops) selected_motion = 0;
  // While the lock runs, the character neither walks, turns nor changes its animation. A digit
  // pressed meanwhile stays selected and plays once the lock is back at 0.
  if (motionLock == 0) {
    if (walking != math::Vector3{}) Walk(*character, walking, dt);
    // Yaw 0 faces along +z: a direction of (1, 0, 0) gives a quarter turn.
    if (facing != math::Vector3{}) character->SetYaw(std::atan2(facing.x, facing.z));
    Animate(*character, walking != math::Vector3{});
  }
  // Hiding the cursor also switches off the branch above that turns the character after mouse
  // motion, so steering by keys is not overruled by a nudged mouse.
  if (hide_cursor) SetCursorState(cursor_state::hidden);
  if (MatchTypedWord("testmode")) {
    testMode = !testMode;
    PlaySe(testMode ? "se001" : "se002");
  }
}

bool CEffTest::ReturnToScript(CObject& character) {
  const bool pad_back = PadPressed(pad_button::b);
  const bool escape = Pressed(scan_code::escape);
  // Marks where the press began. Escape and the pad act on the press itself, so their mark equals
  // the cursor and they always pass as still; the right button acts on its release and may have
  // wandered.
  if (ButtonPressed(mouse_button::right) || escape || pad_back) cursorMark = Cursor();
  if (!ButtonReleased(mouse_button::right) && !escape && !pad_back) return false;
  const math::Point cursor = Cursor();
  const bool still =
      std::abs(cursor.x - cursorMark.x) <= still_click && std::abs(cursor.y - cursorMark.y) <= still_click;
  // A right button released 3 pixels from its press was a drag, and so was one with the left
  // button held: the script is not raised. The frame is used up all the same, and the character
  // returns to its base animation.
  if (!ButtonHeld(mouse_button::left) && still) {
    RaiseProcess("Script");
    SetVar("Result", result_menu);
    PlaySe("se001", 100);
  }
  character.SetAnime(BaseAnimation(character, false), true, 0);
  return true;
}

bool CEffTest::MouseCamera(double dt) {
  const DIApplication& input = Input();
  const math::Point cursor = Cursor();
  const bool any_held =
      ButtonHeld(mouse_button::left) || ButtonHeld(mouse_button::right) || ButtonHeld(mouse_button::middle);
  const bool any_pressed =
      ButtonPressed(mouse_button::left) || ButtonPressed(mouse_button::right) || ButtonPressed(mouse_button::middle);
  // A drag can start only inside the back buffer but may then leave it. Taking the cursor as the
  // last position makes the first difference zero, so the camera does not jump.
  if (any_pressed && D3D_BackBufferRect().contains(cursor)) {
    dragging = true;
    lastCursor = cursor;
  }
  // Releasing the right button ends the drag even while another is held; the next one needs a
  // fresh press.
  if (ButtonReleased(mouse_button::right) || !any_held) dragging = false;

  SFieldCamera& view = SceneFieldEnv.camera;
  const SFieldCamera before = view;
  if (dragging) {
    const bool left = ButtonHeld(mouse_button::left);
    const bool right = ButtonHeld(mouse_button::right);
    const auto dx = static_cast<float>(cursor.x - lastCursor.x);
    const auto dy = static_cast<float>(cursor.y - lastCursor.y);
    // The right button alone rotates; the middle one, or left and right together, changes the
    // distance. The left alone moves nothing here, so walking towards the cursor is not cancelled.
    if (right && !left) {
      view.yaw += dx * yaw_per_pixel;
      view.pitch += dy * pitch_per_pixel;
    }
    if (ButtonHeld(mouse_button::middle) || (left && right)) view.distance += dy * distance_per_pixel;
    lastCursor = cursor;
  }
  // Only the sign of the wheel counts: each frame with wheel motion adds one notch, and turning
  // back takes it off whatever is still pending.
  if (input.mouse.wheel != 0) pendingZoom += input.mouse.wheel < 0 ? zoom_notch : -zoom_notch;
  if (pendingZoom != 0) {
    const auto reach = static_cast<float>(dt * zoom_speed);
    // Spreads the zoom over frames. With dt 0.016 the reach is 1.6, so a notch of 5 goes as 1.6
    // three times and then the last 0.2, ending exactly at the target. Each of these frames counts
    // as a camera move.
    if (reach > std::fabs(pendingZoom)) {
      view.distance += pendingZoom;
      pendingZoom = 0;
    } else {
      const float move = std::copysign(reach, pendingZoom);
      view.distance += move;
      pendingZoom -= move;
    }
  }
  return view != before;
}

// Control passes the state of Shift for both flags, so the arrows turn the camera with Shift and
// steer the character without it.
bool CEffTest::KeyboardCamera(bool rotate, bool zoom, double dt) {
  SFieldCamera& view = SceneFieldEnv.camera;
  const SFieldCamera before = view;
  const auto seconds = static_cast<float>(dt);
  if (rotate) {
    if (Held(scan_code::down)) view.pitch -= pitch_key_speed * seconds;
    if (Held(scan_code::up)) view.pitch += pitch_key_speed * seconds;
    if (Held(scan_code::right)) view.yaw -= yaw_key_speed * seconds;
    if (Held(scan_code::left)) view.yaw += yaw_key_speed * seconds;
  }
  if (zoom) {
    if (Held(scan_code::page_up)) view.distance -= zoom_speed * seconds;
    if (Held(scan_code::page_down)) view.distance += zoom_speed * seconds;
  }
  return view != before;
}

void CEffTest::Walk(CObject& character, math::Vector3 direction, double dt) {
  // This is the way for one frame, not a speed: a unit direction and half a second give 12 units.
  const math::Vector3 velocity = direction * (walk_speed * static_cast<float>(dt));
  if (walkCollision && !Held(scan_code::c)) {
    // A character that a script has moved stands elsewhere than its body too: it would jump back.
    if (bodyDirty || character.GetPos() != body.position) {
      Collision_PlaceBodyNearest(walkCollision, body, character.GetPos());
      bodyDirty = false;
    }
    // With collision the body leads and the character is set to wherever it ended up, which may be
    // short of the wanted step.
    Collision_MoveBodyStepped(walkCollision, body, velocity);
    character.SetPos(body.position);
    return;
  }
  character.SetPos(character.GetPos() + velocity);
  // Holding C walks straight through the walk mesh and leaves the body behind. The mark makes the
  // next colliding step place the body at the character first.
  if (walkCollision) bodyDirty = true;
}

void CEffTest::Animate(CObject& character, bool walking) {
  if (selected_motion == 0) {
    character.SetAnime(BaseAnimation(character, walking), true, 0);
    return;
  }
  // The selection counts from 1, the array from 0.
  const std::string_view pattern = motion_patterns[static_cast<size_t>(selected_motion) - 1];
  character.SetAnime(pattern, motion_loops, 0);
  // A looping motion stays selected and is asked for again every frame until walking or another
  // digit replaces it.
  if (motion_loops) return;
  // The lock lasts as long as variant 1 of the pattern. With the selection cleared, the base
  // animation comes back when the lock ends.
  motionLock = character.GetAnimeTime(FormatVariantName(pattern, 1));
  selected_motion = 0;
}

}  // namespace tessar
