#pragma once

#include <string_view>

#include "field/format/field_env.h"

namespace tessar {

/// The environment of the effect test's field, which its field and camera objects share.
inline SFieldEnv SceneFieldEnv;

/// Reads "<name>_env.txt" beside the model at `path` into `SceneFieldEnv`, which starts afresh. False when the file
/// cannot be read; the environment is then fresh again.
bool LoadFieldEnv(std::string_view path);

}  // namespace tessar
