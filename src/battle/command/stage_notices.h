#pragma once

#include <cstdint>

#include "base/object/hook.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase::manual {

/// The kinds of banner notice in which the stage introduces itself.
namespace notice_kind {
inline constexpr int32_t stage_title = 0;
inline constexpr int32_t stage_texts = 2;
}  // namespace notice_kind

/// Queues a banner notice of the kind with the text, and shows it. Until the banners are there, nothing shows.
inline Hook<void(system_t& system, int32_t kind, const basic_string_t& text)> ShowNoticeHook;

/// The stage's title, when it has one, and its two texts filled into their format, each text that is empty replaced
/// by its default.
void show_stage_notices(system_t& system);
/// The same, at the first call for a battle only.
void show_stage_notices_once(system_t& system);

}  // namespace velmo::battle::phase::manual
