#pragma once

#include <memory>

namespace velmo::battle {

class system_t;

/// The balloon that names what lies under the pointer.
class comment_viewer_t {
 public:
  virtual ~comment_viewer_t() = default;
};

/// Made over the battle, among its inputters.
std::shared_ptr<comment_viewer_t> make_comment_viewer(system_t& system);

}  // namespace velmo::battle
