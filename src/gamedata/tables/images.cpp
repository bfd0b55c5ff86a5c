/*
 * Keeps the picture records sorted by `image_id` for lookup; a pointer from `find_image_info` is
 * good until `unload_bt_image` drops them.
 */
#include "gamedata/tables/images.h"

#include "gamedata/tables/record_table.h"

namespace velmo {
namespace {

record_table_t<bt_image_t, &bt_image_t::image_id> images("btImage");

}  // namespace

std::span<const bt_image_t> load_bt_image() { return images.records(); }

void unload_bt_image() { images.reset(); }

const bt_image_t* battle::find_image_info(int32_t image_id) { return images.find(image_id); }

}  // namespace velmo
