/*
 * Passes the calls of the process stack on to a core. Process and core refer to each other, so the
 * order in which they let go matters throughout.
 */
#include "world/core/process.h"

#include <string>
#include <utility>

#include "base/process/process_stack.h"
#include "base/screen/window_messages.h"
#include "world/core/core.h"

namespace velmo::core {

// The base is built before `core_` takes the pointer, so the name can still be read.
process_t::process_t(std::shared_ptr<core_t> core) : CProcess(std::string(core->name.view())), core_(std::move(core)) {
  core_->release_process();
  core_->process_ = this;
  updates = renders = false;
  LowerProcess(this);
}

// It leaves the stack first, or the core would still find it there by name.
process_t::~process_t() {
  RemoveFromStack();
  unbind();
  core_->on_process_destroyed();
}

void process_t::terminate() {
  // Keeps the core alive, as dropping the process may destroy `this` and `core_` with it.
  const std::shared_ptr<core_t> core = core_;
  core->shutdown();
  core->release_process();
}

int process_t::Update(double step) { return core_->step(step); }

int process_t::Draw() {
  core_->draw();
  return 1;
}

int process_t::OnMessage(const platform::Message& message) {
  if (message.id == message_id::settings_closed) core_->on_settings_changed();
  if (message.id == message_id::activate) core_->on_activation(message.wparam != platform::deactivated);
  return 1;
}

void process_t::End() {
  core_->shutdown();
  unbind();
}

void process_t::unbind() {
  // A newer process may have taken this one's place, and its pointer must stay.
  if (core_->process_ == this) core_->process_ = nullptr;
}

}  // namespace velmo::core
