#pragma once

namespace velmo::battle {

/// The staging's tables, "btEffect", "btSingly" and "btMotion", as a battle's data load and drop them.
void load_staging_tables();
void unload_staging_tables();

}  // namespace velmo::battle
