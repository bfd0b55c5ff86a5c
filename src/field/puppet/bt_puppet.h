#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vlib/packed/value.h"
#include "vlib/text/basic_string.h"

// The "btPuppet" document: for every puppet model, what each named motion shows. See docs/formats/puppets.md.
namespace velmo::puppet {

template <class T>
using name_map_t = std::unordered_map<basic_string_t, T, std::hash<basic_string_t>, std::equal_to<>>;

/// Names read from one document share one body each.
using name_pool_t = std::unordered_set<basic_string_t, std::hash<basic_string_t>, std::equal_to<>>;

enum class resolve_t : int { unresolved = 0, still_to_split = -1, split_still = 1, animation = 2 };

/// One step of a motion: an animation to play, or with no name a wait. It is also a track of the motion player.
struct source_t {
  basic_string_t name;                                     ///< Empty: no animation.
  double time = std::numeric_limits<double>::quiet_NaN();  ///< Seconds; NaN plays the animation's own length.
  bool mark = false;                                       ///< The motion may be cut short from here on.
  resolve_t resolve = resolve_t::unresolved;
  int repeat = 0;  ///< Plays so many times; 0 for none.
};

using source_list_t = std::vector<source_t>;

/// When the staging launches a motion, when it ends and when it hits. Seconds.
struct timing_t {
  double launch = 0;
  double end = std::numeric_limits<double>::quiet_NaN();
  bool starts_marked = false;
  bool ends_marked = false;
  std::vector<double> hits;  ///< Ascending.
};

/// The hit mark of a motion. The staging's marks derive from it: their kind -1 and their sound "*" defer to it.
struct hitmarkinf_t {
  int kind = 0;  ///< 0 none; 1 to 8 choose one of the staging's hit effects.
  int second = -1;
  float first_factor = 1;
  basic_string_t sound;
  float volume_factor = 1;
};

/// Whether and how an animation plays, as a puppet's model has it.
struct animation_info_t {
  double length = 0;   ///< Seconds.
  bool still = true;   ///< Fewer than two frames, or absent.
  bool valid = false;  ///< It exists.
};

struct directional_info_t : animation_info_t {
  int mode = 0;  ///< 1 one picture, 2 four directions, 3 eight.
};

/// The document's entry of one model. Puppets keep plain references to it until `reset_bt_puppet`.
struct puppetinf_t {
  name_map_t<source_list_t> sources;
  name_map_t<float> shortenings;  ///< World units.
  name_map_t<timing_t> timings;
  name_map_t<hitmarkinf_t> hit_marks;
  float default_shortening = std::numeric_limits<float>::quiet_NaN();
  name_map_t<directional_info_t> directional_cache;
  bool unresolved = true;  ///< Until the first puppet with a model resolves the source lists against it.
};

/// The entry of a model of kind 'S' (sprites) or 'A' (articulated), reading the document first after a reset. A model
/// that the document does not name gets a copy of its kind's defaults.
puppetinf_t& load_bt_puppet(char kind, std::string_view model_name);

/// Forgets every entry, so that the next look-up reads the document again.
void reset_bt_puppet();

/// One element of a source list. The three texts name it in the log line of a bad one, which plays nothing.
source_t read_source(const deserialize_acp::value_t& value, std::string_view kind, std::string_view model_name,
                     std::string_view motion_name, name_pool_t& pool);

/// Reads a whole document into the entries of each kind. For the cache, and for tests.
struct bt_puppet_document_t {
  std::unordered_map<std::string, puppetinf_t> named;  ///< By "%c\%s" of the kind and the model's name.
  std::unordered_map<char, puppetinf_t> defaults;
};
bt_puppet_document_t read_bt_puppet(const deserialize_acp::value_t& root);

}  // namespace velmo::puppet
