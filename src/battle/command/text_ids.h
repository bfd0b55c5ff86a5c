#pragma once

#include <cstdint>

/// The numbers of the battle texts that the player's command phase shows, all in the group of labels.
namespace velmo::battle::phase::manual::text_id {

inline constexpr int32_t wait = 120;
inline constexpr int32_t end_turn = 121;
inline constexpr int32_t retry = 122;
inline constexpr int32_t escape = 123;
inline constexpr int32_t yes = 124;
inline constexpr int32_t no = 125;
inline constexpr int32_t confirm_command = 126;
inline constexpr int32_t confirm_retry = 127;
inline constexpr int32_t confirm_escape = 128;
/// A skill's name and its cost, when it has one.
inline constexpr int32_t skill_with_cost = 129;
inline constexpr int32_t developer = 130;
inline constexpr int32_t developer_win = 131;
inline constexpr int32_t developer_lose = 132;
inline constexpr int32_t developer_restore = 133;
inline constexpr int32_t developer_anger = 134;
inline constexpr int32_t call = 135;
inline constexpr int32_t send_back = 136;
inline constexpr int32_t items = 137;
/// Why a skill of the command menu cannot be used now: too little MP, or something keeps the unit from such skills.
inline constexpr int32_t too_little_mp = 215;
inline constexpr int32_t skill_forbidden = 216;

}  // namespace velmo::battle::phase::manual::text_id
