#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::territory {

/// A region of the map with a meaning for the rules.
class territory_t {
 public:
  virtual ~territory_t() = default;
};

/// A territory that a side may hold.
class hotspot_t : public territory_t {
 public:
  int32_t owner = 0;  ///< The group that holds it: 0 none, 1 or 2 a side.
};

/// The battle's territories and their displays.
class territories_t {
 public:
  explicit territories_t(system_t& system) : system_(&system) {}

  /// While a copy lives, no territory display shows.
  [[nodiscard]] std::shared_ptr<void> hide_cockpit() {
    std::shared_ptr<void> token = hidden_.lock();
    if (!token) hidden_ = token = std::make_shared<int32_t>();
    return token;
  }

  std::vector<std::shared_ptr<territory_t>> list;
  uint32_t generation = 0;  ///< Raised with every command carried out.
  bool cells_dirty = true;

 private:
  system_t* system_;
  std::weak_ptr<void> hidden_;
};

}  // namespace velmo::battle::territory
