/*
 * Names a resource after its file, unless it has a name.
 */
#include "device/graphics/resources/resource.h"

#include "platform/files/game_path.h"

void D3DResource::NameAfterFile(std::string_view path) {
  if (name_.empty()) name_ = platform::file_name(path);
}
