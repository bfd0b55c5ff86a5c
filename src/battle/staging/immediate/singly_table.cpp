/*
 * Owns the single "btSingly" table, keyed by its records' kind; the lookup, the load and the
 * unload all work on this shared object.
 */
#include "battle/staging/immediate/singly_table.h"

#include "gamedata/tables/record_table.h"

namespace velmo::battle {
namespace {

record_table_t<singly_rec_t, &singly_rec_t::kind> singly_table("btSingly");

}  // namespace

const singly_rec_t* find_singly(int32_t kind) { return singly_table.find(kind); }

std::span<const singly_rec_t> load_singly_table() { return singly_table.records(); }

void unload_singly_table() { singly_table.reset(); }

}  // namespace velmo::battle
