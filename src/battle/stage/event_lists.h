#pragma once

namespace velmo::battle {

/// The stage's events, by what fires them.
struct event_lists_t {};

}  // namespace velmo::battle
