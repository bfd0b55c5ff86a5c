#pragma once

#include <ostream>
#include <string_view>

#include "gamedata/grid/cell.h"
#include "vlib/log/logstream.h"

/// The lines that a stage script's checks write. Each says what is wrong and with which value, and the command (or
/// the one cell) is then left out; the script goes on.
namespace velmo::battle::stage_log {

inline constexpr std::string_view source = "battle/btMain";

// Each message has a line of its own, so that support can tell them apart.
inline constexpr log_site_t invalid_group{source, 1201};
inline constexpr log_site_t invalid_size{source, 1206};
inline constexpr log_site_t invalid_power{source, 1207};
inline constexpr log_site_t invalid_race{source, 1212};
inline constexpr log_site_t invalid_pos{source, 1215};
inline constexpr log_site_t invalid_dir{source, 1218};
inline constexpr log_site_t invalid_ratio{source, 1224};
inline constexpr log_site_t ratio_too_large{source, 1225};
inline constexpr log_site_t invalid_item{source, 1230};
inline constexpr log_site_t invalid_fixture{source, 1234};
inline constexpr log_site_t cell_outside{source, 1240};
inline constexpr log_site_t corner_outside{source, 1241};
inline constexpr log_site_t unknown_var_name{source, 260};

/// Writes a cell as "(x,y)".
struct cell_text {
  grid::grid_i cell;
};
inline std::ostream& operator<<(std::ostream& out, cell_text text) {
  return out << '(' << text.cell.x << ',' << text.cell.y << ')';
}

}  // namespace velmo::battle::stage_log
