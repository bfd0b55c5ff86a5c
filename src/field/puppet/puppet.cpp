/*
 * Plays motions and idles as lists of timed tracks, independent of the kind of model. `advance`
 * picks the idle in force, then cuts the frame into sub-steps: `step` charges time to the current
 * track, and what the track did not need goes into `carried_` for the next one. A motion that runs
 * out of tracks gives way to the idle, whose own list starts over when it ends. Track lists and
 * timings live in the model's entry, shared by its puppets, and the player only points into them,
 * so a list must not be changed once it can be playing.
 */
#include "field/puppet/puppet.h"

#include <algorithm>
#include <cmath>

namespace velmo::puppet {
namespace {

constexpr double forever = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double smallest_end = 2.2250738585072014e-308;
// A still shown for no longer than this is not split into picture and wait.
constexpr double least_split_time = 0.0005;
constexpr double split_still_time = 0.0001;

/// A passive list whose tracks take no time would never use up an advance's time.
constexpr int max_track_changes_per_advance = 64;

// The nearest smaller double: a limit made this way is already reached when the elapsed time
// equals the full value.
double below(double value) { return std::nextafter(value, -forever); }

}  // namespace

puppet_t::passive_t::source_t::~source_t() {
  // The next `advance` then chooses again among the idles that are left. The weak pointer lets a
  // source outlive its puppet.
  if (const auto owner = puppet.lock()) owner->passive_.changed = true;
}

// `this->model_name` is needed because the parameter of the same name has been moved from by then.
// `info_` relies on `model_name` being declared before it.
puppet_t::puppet_t(char kind, basic_string_t model_name)
    : kind(kind), model_name(std::move(model_name)), info_(load_bt_puppet(kind, this->model_name)) {}

puppet_t::~puppet_t() = default;

std::shared_ptr<puppet_t::passive_t::source_t> puppet_t::make_passive(const std::shared_ptr<puppet_t>& self,
                                                                      basic_string_t name, bool jitter) {
  auto source = std::make_shared<passive_t::source_t>(self, std::move(name), jitter ? 1 : 0);
  passive_.sources.push_back(source);
  passive_.changed = true;
  return source;
}

void puppet_t::set_default_passive(basic_string_t name, bool jitter) {
  if (info_.unresolved) {
    info_.unresolved = false;
    if (has_model()) {
      // Resolving asks the leaf through a pure virtual method, so it cannot be done in the
      // constructor.
      for (auto& [motion, sources] : info_.sources) resolve(sources);
    }
  }
  passive_.default_name = std::move(name);
  passive_.default_jitter = jitter;
  passive_.changed = true;
}

void puppet_t::resolve(source_list_t& sources) {
  for (source_t& source : sources) {
    if (source.name.empty()) continue;
    const directional_info_t info = directional_info(source.name);
    if (info.valid) {
      if (source.resolve == resolve_t::unresolved) {
        source.resolve = info.still ? resolve_t::still_to_split : resolve_t::animation;
      }
      // Three plays of 0.5 seconds give a limit just under 1.5, so the third end finds the time
      // used up and `step` does not start a fourth.
      if (source.repeat != 0) source.time = below(source.repeat * info.length);
    } else {
      source.resolve = resolve_t::animation;
    }
    source.repeat = 0;
  }
  // A still picture is shown for a moment and then held by a timed wait.
  for (size_t index = sources.size(); index-- > 0;) {
    // Running from the back keeps the indices still to be visited valid when a wait is inserted
    // behind the current one.
    if (sources[index].resolve != resolve_t::still_to_split) continue;
    sources[index].resolve = resolve_t::split_still;
    const double time = sources[index].time;
    if (!(time > least_split_time)) continue;
    // A still of 1 second becomes a picture of about 0.0001 and a wait of just under 0.9999, and
    // the two still add up to 1. A NaN time did not pass the test above and stays unsplit.
    const double held = below(time - split_still_time);
    sources[index].time = time - held;
    sources.insert(sources.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                   source_t{.time = std::isnan(held) ? 0 : held});
  }
  const auto first_marked = std::ranges::find(sources, true, &source_t::mark);
  // Once one track may be cut short, so may all after it. This runs after the splitting because
  // inserted waits start out unmarked.
  for (auto later = first_marked; later != sources.end(); ++later) later->mark = true;
}

const source_list_t& puppet_t::motion_tracks(const basic_string_t& name, bool passive) {
  if (const auto found = info_.sources.find(name); found != info_.sources.end()) return found->second;
  // The list made here is stored under the name, so `passive` matters only on the first request;
  // later ones get the same list whatever they pass.
  source_list_t& sources = info_.sources[name];
  sources.push_back(passive ? source_t{.name = name, .time = forever, .mark = true}
                            : source_t{.name = name, .time = nan, .mark = false});
  resolve(sources);
  return sources;
}

float puppet_t::shortening_of(const basic_string_t& name) const {
  if (const auto found = info_.shortenings.find(name); found != info_.shortenings.end()) return found->second;
  return std::isnan(info_.default_shortening) ? 0 : info_.default_shortening;
}

void puppet_t::set_player(player_state_t state, basic_string_t name, bool jitter, const source_list_t* tracks) {
  state_ = state;
  playing_ = std::move(name);
  jitter_ = jitter;
  // The index and the range change together: a kept index would point into the new list.
  current_ = no_track;
  elapsed_ = 0;
  hit_mark_needed_ = true;
  if (tracks) {
    range_ = *tracks;
    return;
  }
  // Without a list, as when a motion is stopped before any idle has been evaluated, the puppet's
  // own one-element list stands in.
  spare_.front() = state == player_state_t::passive
                       ? source_t{.name = playing_, .time = playing_.empty() ? 0 : forever, .mark = true}
                       : source_t{.name = playing_, .time = nan};
  range_ = spare_;
}

bool puppet_t::start_first_track() {
  next_ = 0;
  return start_next_track();
}

bool puppet_t::start_next_track() {
  ++track_changes_;
  elapsed_ = 0;
  repeats_ = 0;
  timed_wait_ = false;
  // Tracks that cannot start are passed over: waits with a NaN time, and animations that the leaf
  // fails to play.
  while (next_ < range_.size()) {
    const size_t index = next_++;
    const source_t& track = range_[index];
    if (track.name.empty()) {
      if (std::isnan(track.time)) continue;
      stop_animation();
      timed_wait_ = true;
      current_ = index;
      return true;
    }
    current_ = index;
    if (play_source(track.name, jitter_)) return true;
  }
  current_ = no_track;
  timed_wait_ = false;
  stop_animation();
  return false;
}

const source_t* puppet_t::current_track() const { return current_ == no_track ? nullptr : &range_[current_]; }

bool puppet_t::play_motion(const basic_string_t& name) {
  set_player(player_state_t::motion, name, false, &motion_tracks(name));
  set_shortening(shortening_of(name));
  start_first_track();
  return state_ == player_state_t::motion;
}

bool puppet_t::poll_motion() {
  if (state_ != player_state_t::motion) return true;
  if (const source_t* track = current_track()) {
    // A marked track may be cut at once and the idle starts right here.
    if (track->mark) return_to_passive();
  } else {
    // Nothing is playing, so no end would ever be reported; the flag makes the next `advance`
    // finish the motion.
    track_ended_ = true;
  }
  return state_ != player_state_t::motion;
}

void puppet_t::stop_motion() {
  if (state_ == player_state_t::motion) return_to_passive();
}

void puppet_t::return_to_passive() {
  set_player(player_state_t::passive, passive_.name, passive_.jitter, passive_.tracks);
  set_shortening(passive_.shortening);
  start_first_track();
}

void puppet_t::evaluate_passive() {
  passive_.changed = false;
  std::erase_if(passive_.sources, [](const auto& source) { return source.expired(); });
  basic_string_t name = passive_.default_name;
  bool jitter = passive_.default_jitter;
  // Searched from the newest: the source pushed last wins while it is held, and the default
  // applies when none is left.
  for (auto source = passive_.sources.rbegin(); source != passive_.sources.rend(); ++source) {
    if (const auto live = source->lock()) {
      name = live->name;
      jitter = live->jitter != 0;
      break;
    }
  }
  // An idle with the same name and jitter keeps running and does not jump back to its start.
  if (state_ != player_state_t::fresh && jitter == passive_.jitter && name == passive_.name) return;
  passive_.tracks = &motion_tracks(name, true);
  passive_.shortening = shortening_of(name);
  passive_.name = std::move(name);
  passive_.jitter = jitter;
  // A motion is not interrupted; `return_to_passive` uses the values just stored when it ends.
  if (state_ == player_state_t::motion) return;
  return_to_passive();
}

void puppet_t::advance(const core::step_input_t& frame) {
  if (passive_.changed) evaluate_passive();
  carried_ += frame.dt;
  track_changes_ = 0;
  do {
    // Time counts only during a watched animation or a timed wait.
    const bool runs = frame.running && (watching_end_ || timed_wait_);
    const core::step_input_t sub{.dt = carried_,
                                 .advance_dt = runs ? carried_ : 0,
                                 .active = frame.active,
                                 .running = runs,
                                 .focused = runs && frame.focused};
    // Cleared first, since `step` puts back what it did not use. The loop also repeats with
    // nothing carried when a track ended exactly on time.
    carried_ = 0;
    step(sub);
    // Past the limit the rest of the frame's time is dropped, which ends the loop.
    if (track_changes_ > max_track_changes_per_advance) {
      carried_ = 0;
      track_ended_ = false;
    }
  } while (carried_ > 0 || track_ended_);
}

bool puppet_t::step(const core::step_input_t& sub) {
  const source_t* track = current_track();
  if (sub.running) {
    elapsed_ += sub.dt;
    // With a limit of 1, 0.9 elapsed and a step of 0.3, the track ends and 0.2 is carried on. A
    // NaN limit never compares true, so such a track ends by its animation's own report.
    if (track && track->time <= elapsed_) {
      track_ended_ = true;
      carried_ += elapsed_ - track->time;
    }
  }
  if (!track_ended_) return true;
  track_ended_ = false;

  if (timed_wait_) {
    timed_wait_ = false;
  } else if (track && elapsed_ < track->time) {
    // The animation ended before its track's time was up, so the same handle starts again; if that
    // fails, the next track follows.
    if (play_animation(handle_, handle_jitter_, true)) return carried_ <= 0;
  }
  if (!start_next_track()) {
    if (state_ == player_state_t::motion) {
      // What is left of the frame belonged to the motion: the passive starts from its beginning.
      carried_ = 0;
      return_to_passive();
      return false;
    }
    start_first_track();
  }
  return carried_ <= 0;
}

void puppet_t::on_animation_end(double overshoot) {
  if (watching_end_) {
    carried_ += overshoot;
    ++repeats_;
    track_ended_ = true;
  }
  // Each end is reported once; a repeat or a new track sets the watch again.
  unwatch_animation();
}

void puppet_t::remember_playing(const animation_handle_t& animation, bool jitter, bool watch_end) {
  handle_ = animation;
  handle_jitter_ = jitter;
  watching_end_ = watch_end;
}

const timing_t& puppet_t::motion_length(const basic_string_t& name) {
  timing_t* stored = nullptr;
  if (const auto found = info_.timings.find(name); found != info_.timings.end()) {
    // The end is worked out once; a number here means it was given or computed before.
    if (!std::isnan(found->second.end)) return found->second;
    stored = &found->second;
  }
  const source_list_t& tracks = motion_tracks(name);
  double total = 0;
  for (const source_t& track : tracks) {
    // A track without a time counts with its animation's length.
    total += std::isnan(track.time) ? directional_info(track.name).length : track.time;
  }
  const bool starts_marked = !tracks.empty() && tracks.front().mark;
  const bool ends_marked = !tracks.empty() && tracks.back().mark;

  if (!stored) {
    const double end = total == 0 ? 0 : total == forever ? forever : std::max(below(total), smallest_end);
    return info_.timings[name] = {.launch = 0, .end = end, .starts_marked = starts_marked, .ends_marked = ends_marked};
  }
  timing_t& timing = *stored;
  timing.starts_marked = starts_marked;
  timing.ends_marked = ends_marked;
  if (total == 0 && timing.hits.empty()) {
    timing.end = 0;
  } else if (total == forever) {
    timing.end = forever;
  } else {
    double end = below(total);
    if (std::isnan(end)) end = smallest_end;
    // The motion must outlast its last hit: tracks of 0.75 seconds with a hit at 1.0 end just
    // after 1.0.
    if (!timing.hits.empty()) end = std::max(end, std::nextafter(timing.hits.back(), forever));
    timing.end = std::max(end, smallest_end);
  }
  return timing;
}

const hitmarkinf_t* puppet_t::hit_mark() {
  if (hit_mark_needed_) {
    hit_mark_needed_ = false;
    // Looked up once per started motion or idle; `set_player` asks for a new search.
    const auto found = info_.hit_marks.find(playing_);
    hit_mark_ = found == info_.hit_marks.end() ? nullptr : &found->second;
  }
  return hit_mark_;
}

}  // namespace velmo::puppet
