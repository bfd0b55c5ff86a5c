#pragma once

#include <cstdint>
#include <string>

namespace velmo::core {

/// What a scene core is made from. Lives only for the construction.
struct initialize_t {
  virtual ~initialize_t() = default;
};

}  // namespace velmo::core

namespace velmo::battle {

namespace initialize_kind {
inline constexpr int32_t battle = 0;
inline constexpr int32_t map_test = 1;
}  // namespace initialize_kind

struct initialize_t : core::initialize_t {
  explicit initialize_t(int32_t kind) : kind(kind) {}

  int32_t kind;
};

/// A battle of a stage.
struct battle_initialize_t : initialize_t {
  battle_initialize_t(int32_t stage, bool variant)
      : initialize_t(initialize_kind::battle), stage(stage), variant(variant) {}

  int32_t stage;
  bool variant;
};

/// A walk over a map, without a stage.
struct maptest_initialize_t : initialize_t {
  explicit maptest_initialize_t(std::string map) : initialize_t(initialize_kind::map_test), map(std::move(map)) {}

  std::string map;
};

}  // namespace velmo::battle
