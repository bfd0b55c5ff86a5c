#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/rect.h"
#include "vlib/node/advancer.h"
#include "vlib/node/linear.h"
#include "vlib/node/multi_queue.h"
#include "vlib/node/step_input.h"
#include "vlib/object/pre_shared.h"
#include "vlib/object/suicidable.h"
#include "vlib/text/basic_string.h"
#include "world/core/cursor_arbiter.h"
#include "world/core/script_queue.h"
#include "world/debug/debug.h"
#include "world/drawer/container.h"
#include "world/input/container.h"

namespace velmo::core {

class process_t;

inline constexpr int32_t undecided = -3;

/// The result of the core that was destroyed last, for scripts to ask about.
inline int32_t last_result = undecided;

namespace flag {
inline constexpr uint32_t started = 1;
inline constexpr uint32_t drawn = 2;
inline constexpr uint32_t decided = 4;  ///< For whoever sets the result.
}  // namespace flag

/// A world of nodes that decides by itself when it is over: once started, it lasts while anything in `life` does. Its
/// last picture then stays behind as a layer of the story, under the core's name. Main thread only.
///
///     const auto scene = pre_shared::make<scene_t>();  // Derives from core_t.
///     StartProcess<process_t>(scene);                  // Owns the core from here on.
///     scene->prepare();
///     scene->life.push_back(phase);
///     scene->start();
class core_t : public pre_shared::has_shared_from_this<core_t> {
 public:
  /// The input container is built before the core and outlives it. The drawer container is used neither here nor in
  /// the destructor, so it may be a member of the derived class.
  core_t(std::weak_ptr<core_t> self, basic_string_t name, inputter::container_t& inputters,
         drawer::container_t& drawers);
  virtual ~core_t();

  /// Once, when the derived class is complete.
  void prepare();

  /// Brings the process to the top, and leaves the core to live by the tokens of others.
  void start();

  /// Gives input and time to the nodes. False when the core has ended.
  bool step(double dt);

  /// Clears the screen and draws the scene.
  void draw();

  /// Draws the scene into a picture layer. An empty name stands for the core's.
  bool capture(std::string_view layer_name, float scale, int32_t priority);

  /// Captures the last picture, lets go of all nodes and drops the process, which is usually the core's last owner.
  void end();

  virtual int32_t result() const { return result_; }
  void set_result(int32_t result) { result_ = result; }

  virtual void flush_pending_call() { scripts.flush_pending(); }

  /// Lets go of every node and token.
  virtual void shutdown();

  /// Null when the core has none.
  process_t* process() const;

  bool destroying() const { return destroying_; }

  /// Keeps the core alive for so many seconds of running time.
  void time_apothanasia(double seconds);

  /// The next frame runs with no time, as after a load.
  void skip_next_step() { resume_ = true; }

  // See cursor_arbiter.h.
  [[nodiscard]] std::shared_ptr<CSRTYPE> push_cursor(int32_t key, CSRTYPE state) { return cursor_.push(key, state); }
  void refresh_cursor() { cursor_.refresh(); }
  void prune_cursor_requests() { cursor_.prune(); }

  /// Leads the pointer to a back-buffer pixel, or puts it there at once if the player has turned gliding off.
  void set_cursor_pos(math::Point position);

  const basic_string_t name;
  int32_t result_detail = 0;
  uint32_t flags = 0;
  std::weak_ptr<void> suspender;  ///< While it lives, the core is neither running nor focused.
  debug_t overlay;
  script_queue_t scripts;
  suicidable_holder_t suicidables;
  inputter::container_t& inputters;
  linear::simplex::container_t<advancer::node_t> advancers;
  drawer::container_t& drawers;
  life_list_t life;
  std::vector<std::shared_ptr<void>> deferred;  ///< Kept until the next step begins.

 protected:
  virtual void on_start() {}
  virtual void on_process_destroyed() {}
  virtual void on_settings_changed() {}

 private:
  friend class process_t;

  static constexpr size_t first_life_mark = 8;

  void settle();
  void release_deferred();
  void hold_life_for_scripts();
  void trim_life();
  double scene_time(double dt);
  step_input_t take_step_input(double dt);
  void run_nodes(step_input_t step);
  bool is_on_top() const;
  void on_activation(bool active);
  void release_process();

  process_t* process_ = nullptr;  ///< Stands for one of its references.
  std::shared_ptr<void> own_token_;
  std::shared_ptr<void> script_token_;
  size_t life_mark_ = first_life_mark;  ///< A longer life list is compacted.
  int32_t result_ = undecided;
  bool ended_ = false;
  bool destroying_ = false;
  bool resume_ = true;  ///< The next frame's time was spent on loading, and does not count.
  bool deactivated_ = false;
  double suppress_ = 0;  ///< Seconds for which the pointer is not offered.
  uint32_t last_poll_ = 0;
  cursor_arbiter_t cursor_;
};

}  // namespace velmo::core
