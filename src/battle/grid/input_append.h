#pragma once

namespace velmo::inputter {
class container_t;
}

namespace velmo::grid {

/// Collects the grid's input for its cursors, beside the input container that it belongs to.
class input_append_t {
 public:
  explicit input_append_t(inputter::container_t& container) : container(&container) {}

  inputter::container_t* container;
};

}  // namespace velmo::grid
