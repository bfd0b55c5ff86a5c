/*
 * Keeps decoded sounds in a map under their upper-case names, each with the time of its last use.
 * One lock covers lookup, decoding and insertion, so two threads that ask for the same new name
 * decode it once. Users share ownership of a buffer, which therefore outlives its removal from the
 * map.
 */
#include "device/sound/cache/sound_cache.h"

#include <algorithm>
#include <limits>
#include <map>

#include "base/log/log.h"
#include "base/settings/options.h"
#include "base/time/timer.h"
#include "device/sound/direct_sound.h"
#include "device/sound/sound_file.h"
#include "platform/text/sjis.h"
#include "vlib/thread/critical_section.h"

namespace velmo::sound {
namespace {

constexpr size_t max_entries = 128;
// The smallest normal positive double: practically no time, yet distinct from the 0 that means no
// sound.
constexpr double shortest_length = std::numeric_limits<double>::min();

struct entry_t {
  double last_use = 0;
  buffer_ptr buffer;
};

critical_section_t cache_lock;
std::map<std::string, entry_t> cache;

buffer_ptr load_buffer(std::string key, std::string_view name, ResourceKey kind) {
  if (!DirectSound::Instance()) return std::make_shared<buffer_t>(buffer_t{std::move(key), {}, shortest_length});

  const QuietLog quiet;
  auto pcm = DecodeSoundFile(GetResourcePath(kind, name), 0, kind == ResourceKey::Voice ? voice_file_gain() : 1);
  if (!pcm) return nullptr;
  // A format with a rate of zero would otherwise be divided by.
  const double length = pcm->format.bytes_per_second() == 0 ? shortest_length : pcm->format.seconds(pcm->data.size());
  return std::make_shared<buffer_t>(buffer_t{std::move(key), std::move(*pcm), length});
}

void drop_least_recently_used() {
  cache.erase(std::ranges::min_element(cache, {}, [](const auto& item) { return item.second.last_use; }));
}

}  // namespace

float voice_file_gain() { return VoicePower ? voice_boost_gain : 1; }

buffer_ptr get_buffer(std::string_view name, ResourceKey kind) {
  if (name.empty()) return nullptr;
  const std::string key = sjis::to_upper(name);
  const scoped_lock_t lock(cache_lock);
  const auto known = cache.find(key);
  const buffer_ptr buffer = known != cache.end() ? known->second.buffer : load_buffer(key, name, kind);
  // A failure is not stored, so the next request tries the file again.
  if (!buffer) return nullptr;

  // This stores a new sound and also renews the time of a known one.
  cache[key] = {GetAppTime(), buffer};
  // One call adds at most one entry, so dropping one is enough: 129 become 128 again.
  if (cache.size() > max_entries) drop_least_recently_used();
  return buffer;
}

void clear_cache() {
  const scoped_lock_t lock(cache_lock);
  cache.clear();
}

}  // namespace velmo::sound
