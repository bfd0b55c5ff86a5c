/*
 * Loads articulated projects with their images and shares them, so that models of one project and
 * projects with one image use the same objects. GetProject turns a path into a key and looks for a
 * live entry; failing that it reads the project, loads a texture for each cell map and records the
 * result. The cache holds weak pointers only: callers keep a project alive, and the project keeps
 * its textures alive. One lock is held for the whole of a request, loading included.
 */
#include "field/articulated/shared.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/settings/options.h"
#include "field/articulated/project/loading.h"
#include "platform/data/bytes.h"
#include "platform/files/game_path.h"
#include "platform/gfx/scoped.h"
#include "platform/text/sjis.h"
#include "vlib/thread/critical_section.h"

namespace articulated {
namespace {

constexpr size_t max_key_size = 4096;
constexpr size_t purge_growth = 15;
constexpr int mip_levels_with_mip_map = 3;

/// FNV-1a, which the cache hashes its keys with.
struct key_hash_t {
  // The cast to an unsigned byte matters for Shift-JIS text: where char is signed, a byte such as
  // 0x83 would otherwise widen to 0xFFFFFF83 and disturb the upper bits of the hash.
  size_t operator()(std::string_view text) const {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
  }
};

struct cache_t {
  velmo::critical_section_t section;
  std::unordered_map<std::string, std::weak_ptr<const loaded_project_t>, key_hash_t> projects;
  std::unordered_map<std::string, std::weak_ptr<texture_t>, key_hash_t> textures;
  // The number of texture entries that the last purge left, against which the next one measures
  // the change.
  size_t textures_at_last_purge = 0;
};

cache_t& cache() {
  static cache_t instance;
  return instance;
}

std::string absolute_path(std::string_view path) {
  if (platform::is_absolute(path)) return platform::canonical_path(path);
  return platform::canonical_path(GetResourcePath(ResourceKey::Articulated, path));
}

// The "_" is only a file name for folder_of to strip. The folder is put in capitals because
// ProjectKey compares it with a path already in capitals.
std::string folder_of_kind(ResourceKey key) {
  const std::string folder(platform::folder_of(platform::canonical_path(GetResourcePath(key, "_"))));
  return sjis::to_upper(folder);
}

/// The image's path is `path`; the project's own folder is tried first, for its file name alone.
std::shared_ptr<texture_t> load_texture(cache_t& state, const std::string& folder, const std::string& path) {
  if (auto live = state.textures[path].lock()) return live;

  const gfx::Scoped levels(TextureMipLevels, MipMap ? mip_levels_with_mip_map : 1);
  auto texture = std::make_shared<texture_t>();
  {
    // Only the try in the project's own folder is quiet, since the image may well be found at its
    // listed path instead.
    const QuietLog quiet;
    texture->texture = D3D_LoadTexture(folder + std::string(platform::file_name(path)));
  }
  if (!texture->texture) texture->texture = D3D_LoadTexture(path);
  // Recorded even when both tries failed, so a missing image is not looked for again while a
  // project still holds this entry.
  state.textures[path] = texture;
  return texture;
}

/// Cells are cut in pixels of the map's size, which is the image's when the map gives none.
math::Vector2 scale_of(const project::cell_map_t& map, const D3DTexture* texture) {
  if (!texture) return {};
  const math::Size image = texture->ImageSize();
  const math::Size size = texture->TextureSize();
  const math::Size pixels = map.pixel_size.width > 0 && map.pixel_size.height > 0 ? map.pixel_size : image;
  if (size.width <= 0 || size.height <= 0 || pixels.width <= 0 || pixels.height <= 0) return {};
  // An image 100 wide in a texture 128 wide, for a map 200 wide, gives 100 / 128 / 200 =
  // 0.00390625; the map's right edge at 200 then lands on 0.78125, where the image ends in the
  // texture.
  return {static_cast<float>(image.width) / static_cast<float>(size.width) / static_cast<float>(pixels.width),
          static_cast<float>(image.height) / static_cast<float>(size.height) / static_cast<float>(pixels.height)};
}

std::optional<project::project_t> read_project(const std::string& path) {
  std::string error;
  std::optional<project::project_t> project = project::load_project(
      path,
      [](const std::string& file) {
        const QuietLog quiet;  // The one line below says what failed.
        return LoadFile(file);
      },
      error);
  if (!project) {
    LogPrintf("%s: error: %s \"%s\": %s", "articulated::shared::GetProject", "Articulated project load error.", path,
              error);
  }
  return project;
}

// An image that fails does not fail the project: its map gets a null texture and a zero scale.
// Both lists are filled in the order of the project's cell maps, so one index serves all three.
std::shared_ptr<const loaded_project_t> load(cache_t& state, const std::string& path) {
  std::optional<project::project_t> project = read_project(path);
  if (!project) return nullptr;
  auto loaded = std::make_shared<loaded_project_t>(loaded_project_t{std::move(*project)});
  const std::string folder(platform::folder_of(path));
  const std::string& image_folder = loaded->project.file.settings.image_folder;
  for (const project::cell_map_t& map : loaded->project.cell_maps) {
    auto texture = load_texture(state, folder, project::listed_path(folder, image_folder, map.image));
    const math::Vector2 scale = scale_of(map, texture->texture.get());
    loaded->cell_maps.push_back({std::move(texture), scale});
    loaded->cell_map_names.emplace_back(platform::without_extension(sjis::from_utf8(map.file_name)));
  }
  return loaded;
}

// Sweeps only when the count of texture entries has moved by more than 15 since the last sweep:
// after one that left 20, counts from 5 to 35 return early and 36 sweeps. Expired projects wait
// for the same moment.
void purge(cache_t& state) {
  if (state.textures.size() <= state.textures_at_last_purge + purge_growth &&
      state.textures.size() + purge_growth >= state.textures_at_last_purge) {
    return;
  }
  std::erase_if(state.projects, [](const auto& entry) { return entry.second.expired(); });
  std::erase_if(state.textures, [](const auto& entry) { return entry.second.expired(); });
  state.textures_at_last_purge = state.textures.size();
}

}  // namespace

const project::anime_pack_t* loaded_project_t::find_pack(std::string_view name) const {
  for (const project::anime_pack_t& pack : project.packs) {
    if (pack.name == name) return &pack;
  }
  return nullptr;
}

std::pair<int, const project::cell_t*> loaded_project_t::find_cell(const project::anime_pack_t& pack, int map_in_use,
                                                                   const project::cell_key_t& key) const {
  const auto& maps = project.cell_maps;
  // An index outside the list, such as the -1 for no map in use, finds nothing.
  const auto in_map = [&](int index) -> const project::cell_t* {
    return index >= 0 && index < static_cast<int>(maps.size()) ? maps[index].find_cell(key.name) : nullptr;
  };
  // A key's `mapId` counts in the pack's own list of cell maps, which names the map that the key uses.
  const int named =
      key.map_id >= 0 && key.map_id < static_cast<int>(pack.cell_maps.size()) ? pack.cell_maps[key.map_id] : map_in_use;
  // For a pack that lists maps {4, 2}, a key with map_id 1 looks in map 2 first, while a map_id of
  // 5 looks in map_in_use.
  if (const project::cell_t* cell = in_map(named)) return {named, cell};
  for (int index = 0; index < static_cast<int>(maps.size()); ++index) {
    if (const project::cell_t* cell = in_map(index)) return {index, cell};
  }
  return {-1, nullptr};
}

namespace shared {

std::string ProjectKey(std::string_view path) {
  std::string key = sjis::to_upper(absolute_path(path));
  if (key.size() > max_key_size) key.resize(max_key_size);
  // The folder of projects is tried first, so if it lies inside the program's folder the longer
  // prefix is the one removed. A path outside both stays whole.
  for (const ResourceKey kind : {ResourceKey::Articulated, ResourceKey::Program}) {
    const std::string folder = folder_of_kind(kind);
    if (key.starts_with(folder)) return key.substr(folder.size());
  }
  return key;
}

std::shared_ptr<const loaded_project_t> GetProject(std::string_view path) {
  cache_t& state = cache();
  const velmo::scoped_lock_t lock(state.section);
  const std::string key = ProjectKey(path);
  if (auto live = state.projects[key].lock()) return live;

  auto project = load(state, absolute_path(path));
  // A failure leaves only an empty entry under the key, so the next request tries to load again.
  if (!project) return nullptr;
  state.projects[key] = project;
  purge(state);
  return project;
}

}  // namespace shared
}  // namespace articulated
