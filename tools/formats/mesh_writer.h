#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/mesh/model.h"

namespace formats {

/// Something that happens during an animation. Kind 0 plays the sound with the number `value`.
struct MeshEvent {
  uint32_t tick = 0;
  uint32_t kind = 0;
  uint32_t value = 0;
};

/// By the name of the animation set.
using MeshEvents = std::map<std::string, std::vector<MeshEvent>>;

/// A model as a text ".x" file; see docs/formats/mesh.md. A set that has events, or doesn't loop, gets an event table.
/// Texts keep the encoding that they have. Throws `std::invalid_argument` for a name or a string that the format can't
/// hold.
std::string write_mesh_file(const mesh::Model& model, const MeshEvents& events = {});

}  // namespace formats
