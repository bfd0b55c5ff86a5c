#pragma once

#include <string_view>

#include "base/object/ref.h"
#include "device/mesh/object.h"

/// A model of mesh\obj, or else of mesh\enemy; null when it cannot be loaded. All who give the same `key` share one
/// object for as long as any of them holds it, and so place it anew before each draw. Without a key it is a new one.
Ref<D3DObject> LoadEffectMesh(std::string_view name, std::string_view key = {});
