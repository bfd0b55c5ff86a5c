#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "battle/staging/definitions/motion_records.h"
#include "vlib/packed/value.h"

/// The motion definitions "btMotion": for each motion number, the figure's motion that an action plays and what
/// happens at which moment of it. See docs/formats/motions.md.
namespace velmo::battle::motioninf {

/// Where a record's moment is measured from. With S the motion's start, E its end and F and L its first and last hit:
/// 0 k, 1 S + k, 2 F + k, 3 L + k, 4 E + k; 5 to 13 go k of the way from 0 to F, 0 to L, 0 to E, S to F, S to L,
/// S to E, F to L, F to E and L to E.
inline constexpr int32_t anchor_count = 14;

struct motion_def {
  using timed_t = std::map<double, std::vector<const inf_t*>>;

  basic_string_t name;  ///< Of the figure's motion; upper case.
  const hitmark_t* hitmark = nullptr;
  int32_t option = 0;
  std::array<timed_t, anchor_count> anchors;
  double length = std::numeric_limits<double>::quiet_NaN();  ///< Limits the motion's end to its start plus this.
  std::set<double> extra_hits;                               ///< After the motion's start.
};

/// Reads the file unless definitions are loaded.
void load_motion_table();
void unload_motion_table();
/// Reads definitions from a document in place of the file; for the loader and for tests.
void load_motion_table(const deserialize_acp::value_t& root);

/// Null for a number without a definition.
const motion_def* find_motion(int32_t number);

/// The moment of an anchor at key `k`, against a motion's timing.
double anchor_moment(int32_t anchor, double k, const puppet::timing_t& timing);

/// The timing of the figure's motion, limited by the definition's length and with its extra hits.
puppet::timing_t adjusted_timing(const motion_def& definition, const puppet::timing_t& figure_timing);

/// Every record by its moment: those at the same moment in anchor order, then in file order; the hit mark at each hit.
motion_def::timed_t schedule(const motion_def& definition, const puppet::timing_t& timing);

}  // namespace velmo::battle::motioninf
