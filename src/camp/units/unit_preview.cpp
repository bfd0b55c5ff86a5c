#include "camp/units/unit_preview.h"

#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "camp/queries/menu_queries.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/texture.h"
#include "device/sprite/sprite.h"
#include "platform/files/game_path.h"
#include "platform/gfx/scoped.h"

namespace {

constexpr auto longest_wait = std::chrono::milliseconds(5000);
/// The unit stands this far left of the right edge and above the bottom one, on a shadow of this size.
constexpr double figure_right = 100, figure_bottom = 40;
constexpr double shadow_half_width = 32, shadow_half_height = 16;
constexpr uint32_t shadow_colour = 0x80ffffff;
/// How far a flying unit bobs.
constexpr double hover_height = 10;
/// Sprites are drawn at a third of their table scale.
constexpr float figure_scale_divisor = 3;
constexpr uint32_t figure_playback = sprite_flag::playing | sprite_flag::looping;
constexpr int figure_mip_levels = 2;

struct Loader {
  Loader(std::string figure, float scale) : figure(std::move(figure)), scale(scale) {}
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;
  /// A worker still busy at the end of the game is waited for before the files close; this is the last resort.
  ~Loader() {
    if (thread.joinable()) thread.join();
  }

  std::thread thread;
  std::future<void> finished;
  std::string figure;
  float scale = 0;
};

/// The one worker, from its start until the main thread takes its result or gives up on it.
std::optional<Loader> loader;

/// Reads the sprite file and decodes its pictures into the picture cache, where the main thread finds them.
void DecodeFigure(const std::string& path) {
  const auto bytes = LoadFile(path);
  if (!bytes) return;
  const gfx::Scoped cache(ImageFileCacheEnabled, true);
  const std::string folder(platform::folder_of(path));
  for (const SpriteFile::Texture& texture : ReadSpriteFile(*bytes).textures)
    GetImageFileData(folder + texture.file_name);
}

void RunLoader(std::string path, std::promise<void> finished) {
  try {
    DecodeFigure(path);
  } catch (const std::exception&) {
    // The main thread's own load logs what is wrong with the file.
  }
  finished.set_value();
}

bool LoaderRunning() {
  return loader && loader->finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::unique_ptr<ISprite> MakeFigure(const std::string& figure, float scale) {
  const gfx::Scoped cache(ImageFileCacheEnabled, true);
  auto sprite = ISprite::Create(figure, figure_mip_levels);
  if (!sprite) return nullptr;
  const float shown = static_cast<float>(scale / figure_scale_divisor * ScreenScale);
  sprite->scale = {shown, shown};
  const int standing = sprite->FindAnimation("STAND_1");
  sprite->Play(standing >= 0 ? standing : sprite->FindAnimation("RUN_1"), figure_playback, 0);
  sprite->filter = scale == 1 ? gfx::Filter::Point : gfx::Filter::Linear;
  return sprite;
}

}  // namespace

UnitPreview::UnitPreview() : shadow_(D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "shadow2"))) {}

UnitPreview::~UnitPreview() = default;

void UnitPreview::Draw(int32_t unit_id) {
  if (LoaderRunning()) return;
  if (loader) TakeLoaded();
  if (unit_id == 0) {
    sprite_.reset();
    return;
  }
  const gamedata::appearance_t look = GameData_GetAppearance(unit_id);
  if (!sprite_ && failed_ == Wanted{look.figure, look.scale}) return;
  if (!sprite_ || figure_ != look.figure || scale_ != look.scale) {
    sprite_.reset();
    figure_.clear();
    scale_ = 0;
    Start(look.figure, look.scale);
    return;
  }

  const double s = ScreenScale;
  const double x = ScreenWidth - figure_right * s;
  double y = ScreenHeight - figure_bottom * s;
  if (GameData_GetUnitInfo(unit_id).flags & gamedata::unit_info_t::flies_flag) {
    y += (std::sin(clock) * hover_height - hover_height) * s;
  }
  const gfx::Scoped depth(D3D_State().depth.test, false);
  if (shadow_) {
    shadow_->DrawQuad({static_cast<float>(x - shadow_half_width * s), static_cast<float>(y - shadow_half_height * s),
                       static_cast<float>(x + shadow_half_width * s), static_cast<float>(y + shadow_half_height * s)},
                      std::nullopt, shadow_colour);
  }
  sprite_->position = {static_cast<float>(x), static_cast<float>(y), 0};
  sprite_->Draw();
}

void UnitPreview::TakeLoaded() {
  loader->thread.join();
  sprite_ = MakeFigure(loader->figure, loader->scale);
  if (sprite_) {
    figure_ = loader->figure;
    scale_ = loader->scale;
    failed_.reset();
  } else {
    failed_ = Wanted{loader->figure, loader->scale};
  }
  loader.reset();
}

void UnitPreview::Start(const std::string& figure, float scale) {
  std::promise<void> finished;
  loader.emplace(figure, scale);
  loader->finished = finished.get_future();
  loader->thread = std::thread(RunLoader, GetResourcePath(ResourceKey::Sprite, figure), std::move(finished));
}

void UnitPreview_WaitForLoader() {
  if (!loader || loader->finished.wait_for(longest_wait) != std::future_status::ready) return;
  loader->thread.join();
  loader.reset();
}

void UnitPreview_EndLoader() {
  if (!loader) return;
  loader->thread.join();
  loader.reset();
}

bool UnitPreview_IsLoading() { return loader.has_value(); }
