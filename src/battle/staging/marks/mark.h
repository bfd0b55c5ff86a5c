#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/vector.h"

namespace velmo::battle::unit {
class unit_t;
}

/// Where effects show. Whoever fires effects builds a marker on the stack, hands it over by reference and drops it when
/// the call returns; the marker visits its marks at once, in order, and keeps nothing.
///
///     single_marker_t marker(unit);
///     install_effect({kind, 0}, marker, true);
namespace velmo::battle {

inline constexpr float unset_coordinate = std::numeric_limits<float>::quiet_NaN();
inline constexpr math::Vector3 unset_vector{unset_coordinate, unset_coordinate, unset_coordinate};

/// How far above its point an effect on the ground stands, so that the ground does not cover it.
inline constexpr float ground_lift = 0.01f;

/// One place where an effect shows: a unit (its figure, at a height that each effect chooses) or a fixed point.
/// Visitors get it as a constant reference, yet the body cache and the placements of the effect handlers write it
/// during a visit, so those fields are mutable.
struct mark_t {
  /// A unit mark, whose body is taken from the unit's figure when it is first needed.
  static mark_t on_unit(unit::unit_t* unit) { return {unset_vector, unit, unset_vector, unset_vector, true}; }
  /// A place mark: its body is the point.
  static mark_t at_place(math::Vector3 point) { return {point, nullptr, point, point, false}; }

  mutable math::Vector3 pos;  ///< A place mark's point; in a unit mark what a placement computed.
  unit::unit_t* unit;         ///< Not owned; null in a place mark.
  mutable math::Vector3 foot;
  mutable math::Vector3 head;
  mutable bool stale;  ///< `foot` and `head` are yet to be taken from the unit.
};

/// The lower and upper end of a mark's body.
struct body_t {
  math::Vector3 foot;
  math::Vector3 head;
};

using mark_visitor_t = std::function<void(const mark_t&)>;

/// A set of marks that lie back to back.
class marker_t {
 public:
  virtual ~marker_t() = default;

  virtual bool empty() = 0;
  virtual int size() = 0;
  virtual const mark_t* front() = 0;
  virtual const mark_t* begin() = 0;
  virtual const mark_t* end() = 0;
  /// Calls the visitor on every mark, first to last, before it returns. An empty visitor throws at the first mark.
  virtual void for_each(const mark_visitor_t& visit) = 0;
};

/// Exactly one mark.
class single_marker_t final : public marker_t {
 public:
  explicit single_marker_t(const mark_t& mark) : mark_(mark) {}
  /// A unit mark on the unit.
  explicit single_marker_t(unit::unit_t& unit) : mark_(mark_t::on_unit(&unit)) {}

  bool empty() override { return false; }
  int size() override { return 1; }
  const mark_t* front() override { return &mark_; }
  const mark_t* begin() override { return &mark_; }
  const mark_t* end() override { return &mark_ + 1; }
  void for_each(const mark_visitor_t& visit) override { visit(mark_); }

 private:
  mark_t mark_;
};

/// The marks of some units.
class units_marker_t : public marker_t {
 public:
  /// Appends a unit mark for each of its units.
  virtual void refresh(std::vector<mark_t>& marks) = 0;
};

/// The units of a list of weak pointers that still live at the first question. It does not look again.
class weak_units_marker_t final : public units_marker_t {
 public:
  /// The list must outlive the marker.
  explicit weak_units_marker_t(const std::vector<std::weak_ptr<unit::unit_t>>& units) : units(&units) {}

  bool empty() override { return built().empty(); }
  int size() override { return static_cast<int>(built().size()); }
  const mark_t* front() override { return built().data(); }
  const mark_t* begin() override { return built().data(); }
  const mark_t* end() override { return built().data() + built().size(); }
  void for_each(const mark_visitor_t& visit) override;
  void refresh(std::vector<mark_t>& marks) override;

 private:
  std::vector<mark_t>& built();

  std::vector<mark_t> marks;
  bool dirty = true;  ///< The marks are yet to be built.
  const std::vector<std::weak_ptr<unit::unit_t>>* units;
};

/// A unit mark's body, taken from the unit's figure at the first call and kept: the figure's feet and the point that
/// shows at its top on screen, or both unset when the unit has no figure.
body_t mark_body(const mark_t& mark);

/// The point at height ratio `t` of a body: 0 the foot, 1 the head; NaN the ground under the foot (NaN off the grid).
math::Vector3 body_point(const body_t& body, float t);

/// The same without the ground: `t` is a number.
math::Vector3 body_lerp(const body_t& body, float t);

/// The body of a unit as its figure shows it now, not cached.
body_t unit_body(const unit::unit_t& unit);

}  // namespace velmo::battle
