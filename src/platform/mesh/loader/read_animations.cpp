/*
 * Collects the keyed motion of each animation set. The top objects are walked in order, carrying
 * the tick rate along. Within a set, each animation gathers its key blocks into one FrameKeys,
 * which is sorted only when all blocks are in.
 */
#include "platform/mesh/loader/read_animations.h"

#include <algorithm>
#include <utility>

#include "platform/data/byte_reader.h"

namespace mesh {
namespace {

using platform::ByteReader;

/// Exporters disagree on the number of matrix keys.
enum class KeyKind : uint32_t { Rotation, Scaling, Translation, Matrix, AlsoMatrix };

/// Files put w first, and turn the other way round.
math::Quaternion read_rotation(ByteReader& values) {
  const auto w = values.read<float>();
  const auto axis = values.read<math::Vector3>();
  return normalized(conjugate(math::Quaternion{axis.x, axis.y, axis.z, w}));
}

// The reader is a copy limited to one key's values, so floats beyond those that the kind needs are
// skipped.
void add_key(KeyKind kind, double tick, ByteReader values, FrameKeys& keys) {
  switch (kind) {
    case KeyKind::Rotation: return keys.rotations.push_back({tick, read_rotation(values)});
    case KeyKind::Scaling: return keys.scalings.push_back({tick, values.read<math::Vector3>()});
    case KeyKind::Translation: return keys.translations.push_back({tick, values.read<math::Vector3>()});
    case KeyKind::Matrix:
    case KeyKind::AlsoMatrix: {
      // One matrix key becomes three keys at the same tick, one in each list.
      const math::Transformation pose = decompose(values.read<math::Matrix>());
      keys.scalings.push_back({tick, pose.scaling});
      keys.rotations.push_back({tick, pose.rotation});
      return keys.translations.push_back({tick, pose.translation});
    }
  }
  // The kind is taken from the file unchecked by the cast, so a number outside the enumeration
  // falls through the switch to here.
  throw platform::MalformedData("unknown kind of animation key");
}

void read_keys(const xfile::Object& object, FrameKeys& keys) {
  ByteReader reader(object.data);
  const auto kind = reader.read<KeyKind>();
  for (uint32_t left = reader.read<uint32_t>(); left > 0; --left) {
    const double tick = reader.read<uint32_t>();
    add_key(kind, tick, ByteReader(reader.read_bytes(reader.read<uint32_t>() * sizeof(float))), keys);
  }
}

FrameKeys read_animation(const xfile::Object& animation) {
  FrameKeys keys;
  for (const auto& child : animation.children) {
    if (child->is("AnimationKey")) {
      read_keys(*child, keys);
    } else if (!child->is("AnimationOptions") && keys.frame.empty()) {
      // The reference to the frame, which may not be defined yet, or may share its name with a mesh.
      keys.frame = child->name;
    }
  }
  // Sampling searches the lists by tick and needs them ascending. A stable sort leaves keys with
  // equal ticks in file order.
  std::ranges::stable_sort(keys.scalings, {}, &Key<math::Vector3>::tick);
  std::ranges::stable_sort(keys.rotations, {}, &Key<math::Quaternion>::tick);
  std::ranges::stable_sort(keys.translations, {}, &Key<math::Vector3>::tick);
  return keys;
}

AnimationSet read_set(const xfile::Object& set, uint32_t ticks_per_second) {
  std::vector<FrameKeys> frames;
  for (const auto& child : set.children) {
    if (!child->is("Animation")) continue;
    FrameKeys keys = read_animation(*child);
    // An animation that names no frame has nothing to move and is dropped.
    if (!keys.frame.empty()) frames.push_back(std::move(keys));
  }
  return {set.name, static_cast<double>(ticks_per_second), std::move(frames)};
}

}  // namespace

std::vector<AnimationSet> read_animations(const xfile::Objects& file) {
  std::vector<AnimationSet> sets;
  uint32_t ticks_per_second = default_ticks_per_second;
  for (const auto& object : file) {
    // A rate holds for the sets that follow it; a set before the first such object uses the
    // default of 4800.
    if (object->is("AnimTicksPerSecond")) ticks_per_second = ByteReader(object->data).read<uint32_t>();
    if (ticks_per_second == 0) throw platform::MalformedData("a second without ticks");
    if (object->is("AnimationSet")) sets.push_back(read_set(*object, ticks_per_second));
  }
  return sets;
}

}  // namespace mesh
