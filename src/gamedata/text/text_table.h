#pragma once

#include <cstddef>
#include <cstdint>

#include "vlib/text/basic_string.h"

/// The names, descriptions and labels of "btText". Whatever is missing is the empty text.
/// References last as long as the `common_info_t`; a copy costs no allocation.
namespace velmo {

namespace text_group {
constexpr int32_t labels = 0;        ///< By text number. Some are formats.
constexpr int32_t names = 1;         ///< By the id of a race, skill, item or condition.
constexpr int32_t difficulties = 3;  ///< By difficulty id.
}  // namespace text_group

/// The places in the list of an id.
namespace text_item {
constexpr size_t name = 0;
constexpr size_t short_description = 1;
constexpr size_t long_description = 2;
constexpr size_t full_name = 3;
constexpr size_t kind_label = 4;
}  // namespace text_item

const basic_string_t& get_text(int32_t group, int32_t id);

/// Null when there is no such entry, which tells it from an empty one.
const basic_string_t* find_text(int32_t group, int32_t id);

inline const basic_string_t& get_bt_text(int32_t id) { return get_text(text_group::names, id); }
inline const basic_string_t& get_bt_text_entry(int32_t number) { return get_text(text_group::labels, number); }

/// One `text_item` of an id in the group of names. An id that has only a name has no list.
const basic_string_t& get_text_list_item(int32_t id, size_t index);

void load_text_table();
void unload_text_table();

}  // namespace velmo
