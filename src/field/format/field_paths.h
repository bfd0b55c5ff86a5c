#pragma once

#include <string>
#include <string_view>

// The names of a field model's companion files and textures. Game paths use backslashes.

/// The model's material extension file: its path ending in ".txt".
std::string MaterialExtendPath(std::string_view model_path);
/// The model's field definition file: its path ending in "_env.txt".
std::string FieldEnvPath(std::string_view model_path);

/// A texture named by an extension file, in the folder of the material's own texture; its own folders are dropped.
/// Empty for a material without a texture.
std::string ExtendTexturePath(std::string_view material_texture, std::string_view name);

/// Frame k of a texture animation, named after the material's texture: trailing digits count on from their number with
/// as many digits at least, and a name without them takes k after it.
std::string AnimeFramePath(std::string_view material_texture, int frame);
