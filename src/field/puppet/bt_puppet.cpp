/*
 * Reads the table that tells which animations each motion of a model plays, with timings, hit
 * marks and shortenings, and answers lookups by kind and model name. The first lookup loads the
 * "btPuppet" resource into a cache held for the whole process. Reading goes down from kind to
 * model to motion, and a second pass fills the gaps of each named model from the defaults of its
 * kind. A model that the table lacks gets its own copy of those defaults when first asked for.
 * Resetting drops everything, so the next lookup reads the resource again.
 */
#include "field/puppet/bt_puppet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "platform/data/bytes.h"
#include "vlib/log/logstream.h"
#include "vlib/packed/parse.h"

namespace velmo::puppet {
namespace {

namespace acp = deserialize_acp;

constexpr log_site_t source_error_site{"vlib\\vdlPuppet", 453};
constexpr double forever = std::numeric_limits<double>::infinity();
// Marks a value as not given, since 0 is a valid time; tests for it must use isnan, as NaN never
// equals itself.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

enum class source_kind_t { wait = 0, loop = 1, timed = 2, repeated = 3 };

struct cache_t {
  bt_puppet_document_t document;
  bool load_needed = true;
};

cache_t& cache() {
  static cache_t instance;
  return instance;
}

/// A number that is not NaN, or nothing.
std::optional<double> number(const acp::value_t& value) {
  const std::optional<double> read = value.get_double();
  if (!read || std::isnan(*read)) return std::nullopt;
  return read;
}

// Inserting a name that the pool already holds yields the earlier entry, so equal names are all
// copied from one string.
basic_string_t intern(name_pool_t& pool, basic_string_t name) { return *pool.insert(std::move(name)).first; }

// Reads [kind, mark, ...], where the kind fixes the exact length; a wrong length or an unknown
// kind gives nothing. For example, [2, true, "RUN", 1.5] is a marked source that plays "RUN" with
// time 1.5. The caller must have checked that there are at least two elements.
std::optional<source_t> read_listed_source(const acp::value_t& value, name_pool_t& pool) {
  const auto elements = value.elements();
  const auto kind = static_cast<source_kind_t>(elements[0].to_int_or(-1));
  source_t source{.mark = elements[1].to_bool_or(false)};
  // Called only after a length check, because the third element may not exist before that.
  const auto name = [&] { return intern(pool, elements[2].to_string()); };
  switch (kind) {
    case source_kind_t::wait:
      if (elements.size() != 3) return std::nullopt;
      source.time = number(elements[2]).value_or(0);
      return source;
    case source_kind_t::loop:
      if (elements.size() != 3) return std::nullopt;
      source.name = name();
      source.time = forever;
      return source;
    case source_kind_t::timed:
      if (elements.size() != 4) return std::nullopt;
      source.name = name();
      source.time = number(elements[3]).value_or(0);
      return source;
    case source_kind_t::repeated: {
      if (elements.size() != 4) return std::nullopt;
      source.name = name();
      const uint32_t times = elements[3].to_uint_or(1);
      // A count of 1, also used when the count cannot be read, becomes a single play with no time
      // given: time NaN and repeat 0. A count of 3 gives time 0 and repeat 3. The limit keeps
      // large unsigned counts from turning negative as an int.
      source.time = times == 1 ? nan : 0;
      source.repeat = times == 1 ? 0 : static_cast<int>(std::min<uint32_t>(times, std::numeric_limits<int>::max()));
      return source;
    }
  }
  return std::nullopt;
}

// Accepts the listed form or a bare string, which sets only the name and leaves the other fields
// at their defaults.
std::optional<source_t> try_read_source(const acp::value_t& value, name_pool_t& pool) {
  if (value.is_array() && value.elements().size() >= 2) return read_listed_source(value, pool);
  if (value.is_scalar() && value.is_string()) return source_t{.name = intern(pool, value.to_string())};
  return std::nullopt;
}

void read_source_list(const acp::value_t& list, source_list_t& sources, std::string_view kind,
                      std::string_view model_name, std::string_view motion_name, name_pool_t& pool) {
  sources.reserve(sources.size() + list.elements().size());
  for (const acp::value_t& element : list.elements()) {
    // An unreadable element still adds a source, so the positions in the list match those in the
    // file.
    sources.push_back(read_source(element, kind, model_name, motion_name, pool));
  }
}

// Takes one number or an array of them and answers in ascending order. Entries that are not
// numbers are dropped, and NaN with them, since sorting needs values that can be ordered.
std::vector<double> read_hits(const acp::value_t& value) {
  std::vector<double> hits;
  if (value.is_array()) {
    for (const acp::value_t& element : value.elements()) {
      if (const auto hit = number(element)) hits.push_back(*hit);
    }
    std::ranges::stable_sort(hits);
  } else if (const auto hit = number(value)) {
    hits.push_back(*hit);
  }
  return hits;
}

std::optional<hitmarkinf_t> read_hit_mark(const acp::value_t& value) {
  if (!value.is_array()) return std::nullopt;
  hitmarkinf_t mark{.kind = value[0].to_int_or(0),
                    .first_factor = acp::param_to_float(value[1], 1),
                    .sound = value[2].to_string(),
                    .volume_factor = acp::param_to_float(value[3], 1)};
  // Kind 0 without a sound says nothing, so no mark is stored and the motion can still inherit
  // one.
  if (mark.kind == 0 && mark.sound.empty()) return std::nullopt;
  return mark;
}

void read_motion_object(const acp::value_t& motion, const basic_string_t& name, puppetinf_t& entry,
                        std::string_view kind, std::string_view model_name, name_pool_t& pool) {
  if (const auto shortening = number(motion[".short"])) entry.shortenings[name] = static_cast<float>(*shortening);

  timing_t timing{.launch = number(motion[".launch"]).value_or(0),
                  .end = number(motion[".end"]).value_or(nan),
                  .hits = read_hits(motion[".hit"])};
  // Stored only when some part differs from the unset values. A motion that gives just a launch of
  // 0 therefore has no timing of its own and takes the one from its kind's defaults.
  if (!std::isnan(timing.end) || timing.launch != 0 || !timing.hits.empty()) entry.timings[name] = std::move(timing);

  if (auto mark = read_hit_mark(motion[".hm"])) entry.hit_marks[name] = std::move(*mark);

  const acp::value_t& list = motion[".anime"];
  // Even an empty array creates an entry, which then keeps the default sources of that motion from
  // being inherited.
  if (list.is_array()) read_source_list(list, entry.sources[name], kind, model_name, name, pool);
}

puppetinf_t read_model(const acp::value_t& motions, std::string_view kind, std::string_view model_name,
                       name_pool_t& pool) {
  puppetinf_t entry;
  for (const acp::member_t& member : motions.members()) {
    const acp::value_t& value = member.value;
    // This key is the model's own setting and not a motion, so it is tested before the shape of
    // the value. Elsewhere an object is a full motion, an array is just its source list, and other
    // values are ignored.
    if (member.key == ".SHORT") {
      if (value.is_scalar()) {
        if (const auto shortening = number(value)) entry.default_shortening = static_cast<float>(*shortening);
      }
    } else if (value.is_object()) {
      read_motion_object(value, member.key, entry, kind, model_name, pool);
    } else if (value.is_array()) {
      read_source_list(value, entry.sources[member.key], kind, model_name, member.key, pool);
    }
  }
  return entry;
}

template <class T>
void inherit_map(name_map_t<T>& own, const name_map_t<T>& defaults) {
  for (const auto& [name, value] : defaults) own.try_emplace(name, value);
}

// Copies only names that the model lacks, and whole records at a time. A model's timing that gives
// a launch but no end keeps its end unset, even if the default timing for that motion has one.
void inherit(puppetinf_t& entry, const puppetinf_t& defaults) {
  inherit_map(entry.sources, defaults.sources);
  inherit_map(entry.shortenings, defaults.shortenings);
  inherit_map(entry.timings, defaults.timings);
  inherit_map(entry.hit_marks, defaults.hit_marks);
  if (std::isnan(entry.default_shortening)) entry.default_shortening = defaults.default_shortening;
}

// The kind comes first in the key, and read_bt_puppet takes it back from there to find the
// defaults.
std::string entry_key(char kind, std::string_view model_name) { return fmt::sprintf("%c\\%s", kind, model_name); }

void load_document(bt_puppet_document_t& document) {
  const std::optional<platform::Bytes> file = LoadFile(GetResourcePath(ResourceKey::Data, "btPuppet"));
  // Without a file the document stays empty, and lookups then answer with empty entries.
  if (!file || file->empty()) return;
  document = read_bt_puppet(deserialize_acp::parse(*file));
}

}  // namespace

source_t read_source(const acp::value_t& value, std::string_view kind, std::string_view model_name,
                     std::string_view motion_name, name_pool_t& pool) {
  if (std::optional<source_t> source = try_read_source(value, pool)) return std::move(*source);
  log_error(source_error_site, "puppet source error. \"", kind, '/', model_name, '/', motion_name, "\" ", value);
  return {.mark = true};
}

bt_puppet_document_t read_bt_puppet(const acp::value_t& root) {
  bt_puppet_document_t document;
  if (!root.is_object()) return document;
  name_pool_t pool;
  for (const acp::member_t& kind_member : root.members()) {
    if (kind_member.key.size() != 1 || !kind_member.value.is_object()) continue;
    const char kind = kind_member.key.view().front();
    for (const acp::member_t& model : kind_member.value.members()) {
      puppetinf_t entry;
      // A model whose value is not an object keeps an empty entry, which can still inherit. An
      // empty model name holds the defaults of its kind.
      if (model.value.is_object()) entry = read_model(model.value, kind_member.key, model.key, pool);
      if (model.key.empty()) {
        document.defaults[kind] = std::move(entry);
      } else {
        document.named[entry_key(kind, model.key)] = std::move(entry);
      }
    }
  }
  // Inheritance waits until all models are read, because the defaults may come after the models
  // that need them.
  for (auto& [key, entry] : document.named) {
    const auto defaults = document.defaults.find(key.front());
    if (defaults != document.defaults.end()) inherit(entry, defaults->second);
  }
  return document;
}

puppetinf_t& load_bt_puppet(char kind, std::string_view model_name) {
  cache_t& state = cache();
  if (state.load_needed) {
    // Cleared before loading, so a missing file is not tried again on every lookup.
    state.load_needed = false;
    load_document(state.document);
  }
  const std::string key = entry_key(kind, model_name);
  if (const auto found = state.document.named.find(key); found != state.document.named.end()) return found->second;
  // The subscript creates empty defaults for an unknown kind. The copy stored below belongs to
  // this model alone, so a change made through the returned reference does not reach the defaults
  // or other models.
  const puppetinf_t& defaults = state.document.defaults[kind];
  return state.document.named.emplace(key, defaults).first->second;
}

void reset_bt_puppet() {
  cache_t& state = cache();
  // This destroys the entries, so references returned by earlier lookups must not be used
  // afterwards.
  state.document = {};
  state.load_needed = true;
}

}  // namespace velmo::puppet
