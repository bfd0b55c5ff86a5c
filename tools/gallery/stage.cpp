/*
 * Sets up files, graphics, sound and a font without a window, and draws the scene into a back
 * buffer that is read back as a picture. A caller aims the camera, draws, and may then add a
 * caption to what is in the buffer. The constructor brings the services up in order of dependence,
 * and the destructor releases what uses the device before the device itself.
 */
#include "gallery/stage.h"

#include <fmt/format.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/system/product.h"
#include "device/font/rasteriser.h"
#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/blends.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "device/sound/direct_sound.h"
#include "effect/light/light.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard_camera.h"
#include "gallery/exhibit.h"
#include "gallery/scenery.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"

namespace gallery {
namespace {

namespace graphic = velmo::graphic;

constexpr uint32_t sky_colour = 0xFF1C2230;

void draw_pass(Slot slot, int32_t blend) {
  const graphic::scoped_blend_t blending(blend);
  DrawEffectPass(EffectType(slot));
}

// The first two passes write depth; the guard then switches that off until the function returns,
// so the later, blended passes do not hide one another through the depth buffer. As these blend
// over what is already there, their order affects the picture.
void draw_effects() {
  draw_pass(Slot::Unlit, graphic::blend_index::alpha);
  draw_pass(Slot::CutOut, graphic::blend_index::alpha);
  const gfx::Scoped depth_write(D3D_State().depth.write, false);
  draw_pass(Slot::Doubled, graphic::blend_index::alpha);
  draw_pass(Slot::Darkening, graphic::blend_index::darken);
  draw_pass(Slot::Blended, graphic::blend_index::alpha);
  draw_pass(Slot::Brightened, graphic::blend_index::additive);
  draw_pass(Slot::Additive, graphic::blend_index::additive);
  draw_pass(Slot::Label, graphic::blend_index::alpha);
}

}  // namespace

Stage::Stage(const std::filesystem::path& game, math::Size size)
    : user_folder_(std::filesystem::temp_directory_path() / fmt::format("vantoria-gallery-{}", getpid())),
      display_(gfx::HeadlessDisplay::create(size)) {
  std::filesystem::create_directories(user_folder_);
  platform::use_folders(platform::HostFolders{.program = absolute(game)}.with_user_folder(user_folder_));
  SetFileSystemRoot(fmt::format("{}\\{}", maker_name, product_name));

  const QuietLog without_reports;
  SetScreenSize(size);
  DevicePresentParameters = {.back_buffer_size = size, .depth_format = gfx::Format::D24S8};
  if (!D3DApplication::Create(display_.get()) || failed(D3DApp->SetDevice(0, DeviceType::Hardware))) {
    throw std::runtime_error("OpenGL 3.3 is not available");
  }
  DirectSound::Create();
  GDIPLUS::Initialize();
  font_ = D3D_CreateFont(InitLogFont(FontFamily::Gothic, {.height = 14})).font;
}

// Effects and the font go while the graphics device still exists. Removing the folder reports
// through an error code, because an exception must not leave a destructor.
Stage::~Stage() {
  ClearAllEffects();
  font_ = nullptr;
  D3DApplication::Destroy();
  GDIPLUS::Shutdown();
  DirectSound::Destroy();
  std::error_code ignored;
  remove_all(user_folder_, ignored);
}

// Looks at the chest from a fixed direction, so only the distance varies: at 36 the eye is near
// (6.2, 21.1, -31.1). The screen transform and the billboard camera are updated last, after both
// matrices are set.
void Stage::aim_camera(float distance) {
  constexpr float field_of_view = math::to_radians(35), z_near = 1, z_far = 1000;
  const math::Rect screen = D3D_BackBufferRect();
  D3D_SetViewMatrix(chest + normalize(math::Vector3{0.2f, 0.55f, -1}) * distance, chest, {0, 1, 0});
  D3D_SetProjectionMatrix(field_of_view, static_cast<float>(screen.width()) / screen.height(), z_near, z_far);
  D3D_UpdateScreenTransform();
  UpdateBillboardCamera();
}

// Effect lights are applied before the scenery so that they fall on floor and figure; the effects
// follow it, so that they blend over a finished background.
platform::Image Stage::draw(bool with_effects) {
  const graphic::scene_state_t scene;
  const graphic::scoped_filter_t filter(gfx::Filter::Linear);
  D3D_Device()->clear({.color = sky_colour, .depth = 1.0f});
  if (with_effects) ApplyEffectLights();
  draw_scenery();
  if (with_effects) draw_effects();
  return D3D_Device()->back_buffer()->read();
}

// Writes into the back buffer itself, so a second call without a draw() in between would put its
// text on top of the first.
platform::Image Stage::captioned(std::string_view text) {
  constexpr int margin = 4;
  const graphic::flat_state_t flat;
  font_->DrawText(margin, margin, text);
  return D3D_Device()->back_buffer()->read();
}

// Reads the whole file and returns what lies beyond the length seen last time: after 120 bytes, a
// log of 150 yields the last 30. A log that cannot be read counts as empty. The file must not
// shrink between calls, as substr throws when the start is past the end.
std::string Stage::take_log() {
  const std::string log(platform::as_text(platform::read_file(GetLogPath()).value_or(platform::Bytes())));
  return log.substr(std::exchange(log_taken_, log.size()));
}

}  // namespace gallery
