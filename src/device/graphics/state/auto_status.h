#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/gfx/texture_stage.h"

namespace velmo::graphic {

/// A way of drawing that is switched on and off by calls rather than by a scope. It records the state that `apply`
/// changes, and `restore` puts it back.
class auto_status_t {
 public:
  virtual ~auto_status_t() = default;

  virtual void apply() = 0;
  virtual void restore();

 protected:
  void set_texture_factor(uint32_t factor);

  template <class T>
  void set_texture_stage_state(T gfx::Stage::*state, const std::type_identity_t<T>& value, int stage) {
    record_stage(stage).*state = value;
  }

 private:
  gfx::Stage& record_stage(int stage);

  std::vector<uint32_t> saved_factors_;
  std::vector<std::pair<int, gfx::Stage>> saved_stages_;
};

}  // namespace velmo::graphic
