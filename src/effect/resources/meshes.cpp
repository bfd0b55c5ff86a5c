/*
 * Loads a mesh by name, or hands out the one already loaded under the same key.
 */
#include "effect/resources/meshes.h"

#include <string>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "effect/resources/reduction.h"

namespace {

std::string PathOf(std::string_view name) {
  const std::string path = GetResourcePath(ResourceKey::ObjectMesh, name);
  // The second path is not checked: a file in neither folder shows up as a failed load.
  return FindFile(path) ? path : GetResourcePath(ResourceKey::EnemyMesh, name);
}

}  // namespace

Ref<D3DObject> LoadEffectMesh(std::string_view name, std::string_view key) {
  if (Ref<D3DObject> shared = key.empty() ? nullptr : D3DObject::Find(key)) return shared;
  const ScopedTextureReduction reduction(FieldReduce);
  Ref<D3DObject> object = D3DObject::Load(PathOf(name));
  // Named only once loaded, so a failure leaves the key free for another try.
  if (object && !key.empty()) object->SetName(key);
  return object;
}
