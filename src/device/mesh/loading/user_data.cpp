/*
 * Picks objects of three types out of a parsed model file by their GUIDs and turns their bytes
 * into material names, a base matrix and event tables. Both public methods go through one helper,
 * which gives each matching object's data a reader of its own and turns a MalformedData exception
 * into a log entry and false. What was stored before the exception stays stored.
 */
#include "device/mesh/loading/user_data.h"

#include <fmt/printf.h>

#include <string>

#include "base/files/resource_path.h"
#include "device/graphics/failure_log.h"
#include "device/mesh/placement.h"
#include "device/sound/direct_sound.h"
#include "platform/data/byte_reader.h"
#include "platform/math/angle.h"

using mesh::xfile::Guid;
using platform::ByteReader;

namespace {

constexpr Guid material_names_id{0xDC475F64, 0xB932, 0x4F21, {0x95, 0xD2, 0x92, 0x54, 0xB8, 0xD0, 0x15, 0x7D}};
constexpr Guid transform_id{0xDC2BED6E, 0x02A4, 0x41C5, {0x98, 0xE9, 0xA3, 0x82, 0x69, 0xDE, 0x04, 0x59}};
constexpr Guid events_id{0x46787183, 0xA277, 0x4CCB, {0xB4, 0xFB, 0xFA, 0x4E, 0xCA, 0x56, 0x76, 0xF6}};

struct StoredTransform {
  math::Vector3 scale;
  math::Vector3 degrees;
  math::Vector3 translation;
};
// The struct is read straight from the file's bytes, so padding would shift its fields: three
// vectors of 12 bytes make 36.
static_assert(sizeof(StoredTransform) == 36);

struct StoredEvent {
  uint32_t tick;
  uint32_t kind;
  uint32_t value;
};
static_assert(sizeof(StoredEvent) == 12);

/// Hands `read` the data of each object of one type.
template <class Read>
bool ReadEach(std::string_view operation, const mesh::xfile::Objects& objects, const Guid& type, Read read) {
  try {
    for (const auto& object : objects) {
      if (object->type_id == type) read(ByteReader(object->data));
    }
    return true;
  } catch (const platform::MalformedData&) {
    LogIfFailed(operation, platform::Result::Fail);
    return false;
  }
}

AnimationEventTable ReadEventTable(ByteReader& reader) {
  AnimationEventTable table{reader.read<mesh::Playback>(), {}};
  for (const auto& [tick, kind, value] : reader.read_array<StoredEvent>(reader.read<uint32_t>())) {
    AnimationEvent& event = table.events.emplace_back(AnimationEvent{tick, kind, value, {}});
    if (kind != AnimationEvent::sound_kind) continue;
    // A value of 7 asks for "se007".
    event.sound = LoadSound(GetResourcePath(ResourceKey::Sound, fmt::sprintf("se%03d", value)));
  }
  return table;
}

}  // namespace

bool D3DObjLoadUserData::LoadMeshChildData(const mesh::xfile::Objects& children, D3DMesh& container) {
  return ReadEach("D3DObjLoadUserData::LoadMeshChildData", children, material_names_id, [&](ByteReader reader) {
    const size_t count = reader.read<uint32_t>();
    for (size_t i = 0; i < count; ++i) {
      const std::string_view name = reader.read_terminated_text();
      // Surplus names are dropped: with three names and two materials, the third is read and
      // ignored. Materials beyond the count keep the names they had.
      if (i < container.materials.size()) container.materials[i].name = name;
    }
  });
}

bool D3DObjLoadUserData::LoadTopLevelData(const mesh::xfile::Objects& file) {
  const auto read_transform = [this](ByteReader reader) {
    const auto stored = reader.read<StoredTransform>();
    base_matrix = PlacementMatrix(stored.scale, stored.degrees * math::to_radians(1), stored.translation);
  };
  const auto read_events = [this](ByteReader reader) {
    const std::string set(reader.read_terminated_text());
    // The right side is evaluated first, so a table that is cut short adds no entry. A later table
    // for the same set replaces the earlier one.
    event_tables[set] = ReadEventTable(reader);
  };
  constexpr std::string_view operation = "D3DObjLoadUserData::LoadTopLevelData";
  return ReadEach(operation, file, transform_id, read_transform) && ReadEach(operation, file, events_id, read_events);
}
