#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "field/articulated/project/project.h"
#include "platform/math/vector.h"

namespace articulated {

/// An image of a cell map, shared by every project that names the same file.
struct texture_t {
  Ref<D3DTexture> texture;
};

struct loaded_cell_map_t {
  std::shared_ptr<texture_t> texture;  ///< Its texture is null when the image failed.
  math::Vector2 scale;                 ///< Image pixels to texture coordinates; 0 without a texture.
};

/// A project with its textures, shared by every model of the same project.
struct loaded_project_t {
  project::project_t project;
  std::vector<loaded_cell_map_t> cell_maps;  ///< One for each of the project's.
  std::vector<std::string> cell_map_names;   ///< The files that the project lists, without extension.

  /// By the pack's own name, in UTF-8.
  const project::anime_pack_t* find_pack(std::string_view name) const;
  /// The cell that a key of the pack names: first in the map the key names, else in the map in use (an index, or -1),
  /// then in every map in order. {-1, null} when there is none.
  std::pair<int, const project::cell_t*> find_cell(const project::anime_pack_t& pack, int map_in_use,
                                                   const project::cell_key_t& key) const;
};

namespace shared {

/// The project of a file, loaded once and shared; empty when it cannot be loaded. Any thread may ask.
std::shared_ptr<const loaded_project_t> GetProject(std::string_view path);

/// What identifies a project: its canonical path in capitals, from within the folder of projects or of the program.
std::string ProjectKey(std::string_view path);

}  // namespace shared
}  // namespace articulated
