#pragma once

namespace velmo {

/// Lets unrelated objects be held and destroyed through one type.
class virtual_t {
 public:
  virtual ~virtual_t() = default;
};

}  // namespace velmo
