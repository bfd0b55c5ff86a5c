#include "world/core/core.h"

#include <optional>
#include <utility>

#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/cursor/cursor_glide.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "platform/host/host.h"
#include "platform/host/keys.h"
#include "platform/image/argb.h"
#include "scenario/hooks.h"
#include "scenario/picture/capture.h"
#include "vlib/log/exception.h"
#include "vlib/log/protect_call.h"
#include "vlib/node/weak_entries.h"
#include "world/core/process.h"
#include "world/input/container.h"

namespace velmo::core {
namespace {

constexpr double fast_forward_factor = 5;

/// In seconds. The click that activates the window is not meant for the scene.
constexpr double activation_delay = 0.2;

/// A node that is released may make others.
constexpr int shutdown_rounds = 10;

// What a scene's nodes could not do: the failure, with where it happened, and the scene's name.
constexpr log_site_t node_failed{"world\\core", 1};
constexpr log_site_t input_failed{"world\\core", 2};

class wait_t final : public advancer::node_t, public suicidable_t {
 public:
  explicit wait_t(double seconds) : remaining_(seconds) {}

  void advance(const step_input_t& step) override {
    if (!step.running) return;
    remaining_ -= step.advance_dt;
    if (remaining_ <= 0) suicide();
  }

 private:
  double remaining_;
};

std::shared_ptr<void> new_token(life_list_t& life) {
  std::shared_ptr<void> token = std::make_shared<int32_t>();
  life.push_back(token);
  return token;
}

bool is_control_down() {
  const DIApplication* input = DIApplication::Instance();
  return input && (input->keys.Down(scan_code::left_control) || input->keys.Down(scan_code::right_control));
}

uint32_t poll_count() {
  const DIApplication* input = DIApplication::Instance();
  return input ? input->PollCount() : 0;
}

/// The border of a scene's frame: a node whose step fails is logged and dropped, and the others go on.
void advance_or_drop(core_t& core, const std::shared_ptr<advancer::node_t>& node, const step_input_t& step) {
  try {
    node->advance(step);
  } catch (...) {
    log_caught_failure(node_failed, core.name.view());
    core.advancers.remove(node.get());
    protect_call([&] { node->dropped(); });
  }
}

}  // namespace

core_t::core_t(std::weak_ptr<core_t> self, basic_string_t name, inputter::container_t& inputters,
               drawer::container_t& drawers)
    : has_shared_from_this(std::move(self)),
      name(std::move(name)),
      inputters(inputters),
      drawers(drawers),
      own_token_(new_token(life)),
      cursor_(inputters.cursor) {
  inputter::pointer_clip_right = VirtualScreenWidth;
  inputter::pointer_clip_bottom = VirtualScreenHeight;
  refresh_cursor();
}

// The nodes go first, while the lists that their destructors may use are still there.
core_t::~core_t() {
  destroying_ = true;
  last_result = result_;
  release_deferred();
  suicidables.release_all();
  release_deferred();
}

void core_t::prepare() {
  const std::shared_ptr<debug_t> node(shared_from_this(), &overlay);
  inputters.add(node);
  drawers.add(node);
  scripts.collect_garbage();
  refresh_cursor();
  settle();
}

void core_t::start() {
  const std::shared_ptr<core_t> alive = shared_from_this();
  if (process_t* own = process()) {
    if (!own->updates) PollInputAsync();
    own->updates = own->renders = true;
    flags |= flag::started;
    RaiseProcess(own);
  }
  own_token_.reset();
  refresh_cursor();
  on_start();
  settle();
}

/// Lets the nodes take their places before a frame is drawn, without a press or a span of time from before.
void core_t::settle() {
  PollInputAsync();
  step(0);
  resume_ = true;
}

bool core_t::step(double dt) {
  const std::shared_ptr<core_t> alive = shared_from_this();
  release_deferred();
  hold_life_for_scripts();
  trim_life();
  if (life.empty()) {
    if (!ended_) end();
    return false;
  }
  run_nodes(take_step_input(scene_time(dt)));
  return true;
}

void core_t::release_deferred() {
  // Moved out first, because their destructors may defer more.
  std::exchange(deferred, {}).clear();
}

void core_t::hold_life_for_scripts() {
  if (scripts.empty()) {
    if (is_on_top()) script_token_.reset();
  } else if (!script_token_) {
    script_token_ = new_token(life);
  }
}

/// Afterwards the list is empty, or something in it lives.
void core_t::trim_life() {
  if (life.size() > life_mark_) {
    remove_expired(life);
    life_mark_ = life.size() + compaction_threshold;
  }
  while (!life.empty() && life.back().expired()) life.pop_back();
}

double core_t::scene_time(double dt) {
  if (dt > 0 && std::exchange(resume_, false)) return 0;
  return is_control_down() ? dt * fast_forward_factor : dt;
}

step_input_t core_t::take_step_input(double dt) {
  const bool was_deactivated = std::exchange(deactivated_, false);
  const bool polled_anew = std::exchange(last_poll_, poll_count()) != poll_count();
  const bool suppressed = suppress_ > 0;
  if (suppressed) suppress_ -= dt;
  const process_t* own = process();

  step_input_t step;
  step.dt = dt;
  step.container = &inputters;
  step.active = inputter::is_main_window_active() && !was_deactivated;
  step.running = (!own || own->updates) && (step.active || !PauseInactive) && !IsOverlayMenuOpenHook();
  step.advance_dt = step.running ? dt : 0;
  step.focused = step.running && is_on_top();
  step.pointer_ok = step.focused && step.active && polled_anew && !suppressed;
  return step;
}

void core_t::run_nodes(step_input_t step) {
  if (step.focused) {
    scripts.flush_pending();
    if (scripts.run()) step.pointer_ok = step.focused = false;
  }
  // A suspender holds the scene's time as well as its input: a node that reads `advance_dt` and not `running` stands
  // still too.
  if (!suspender.expired()) {
    step.pointer_ok = step.running = step.focused = false;
    step.advance_dt = 0;
  }

  // A node's failure does not propagate out of the step (only a Lua error does, on to the script host): the node is
  // logged and dropped, and the nodes after it still get their input and their time.
  inputters.input(step, [this](std::string_view failure) { log_error(input_failed, name.view(), ": ", failure); });
  advancers.for_each([&](const std::shared_ptr<advancer::node_t>& node) { advance_or_drop(*this, node, step); });
  cursor_.apply(step.focused);

  if (step.focused) {
    scripts.flush_pending();
    if (process() ? is_on_top() : IsTopProcess(name)) scripts.run();
  }
}

void core_t::draw() {
  if (gfx::Device* device = D3D_Device()) device->clear({.color = argb::black, .depth = 1.0f});
  drawers.draw();
  ++inputters.draw_count;
  flags |= flag::drawn;
}

bool core_t::capture(std::string_view layer_name, float scale, int32_t priority) {
  draw();
  return !failed(CreateLayer(layer_name.empty() ? name.view() : layer_name, std::nullopt, scale, priority));
}

void core_t::end() {
  const std::shared_ptr<core_t> alive = shared_from_this();
  ended_ = true;
  flush_pending_call();
  // Some drawers show a change only in the frame after it.
  if (flags & (flag::started | flag::drawn)) draw();
  capture({}, 1, 0);
  shutdown();
  if (process_t* own = process()) {
    own->updates = own->renders = false;
    flags &= ~flag::started;
    LowerProcess(own);
    release_process();
  }
}

void core_t::shutdown() {
  scripts.clear();
  for (int round = 0; round < shutdown_rounds; ++round) {
    suicidables.release_all();
    inputters.list.clear();
    advancers.clear();
    drawers.clear();
    life.clear();
    release_deferred();
  }
  life_mark_ = first_life_mark;
}

process_t* core_t::process() const { return process_ ? process_ : dynamic_cast<process_t*>(FindProcessByName(name)); }

bool core_t::is_on_top() const {
  const process_t* own = process();
  return own && own == GetTopProcess();
}

void core_t::release_process() {
  if (process_t* bound = std::exchange(process_, nullptr)) bound->Release();
}

void core_t::on_activation(bool active) {
  if (active) {
    suppress_ = activation_delay;
  } else {
    deactivated_ = true;
  }
}

void core_t::time_apothanasia(double seconds) {
  if (!(seconds > 0)) return;
  const auto wait = std::make_shared<wait_t>(seconds);
  advancers.add(wait);
  suicidables.adopt(wait);
  life.push_back(wait);
}

void core_t::set_cursor_pos(math::Point position) {
  if (CursorAutoMove) {
    CursorTarget = position;
    return;
  }
  platform::host().window().warp_pointer(position);
  inputters.cursor.invalidate();
}

}  // namespace velmo::core
