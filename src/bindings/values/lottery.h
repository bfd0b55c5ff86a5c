#pragma once

namespace bindings {

/// Empties the lots of `_setlot`. Nothing else does: they belong to no game, and neither a load nor a restart changes
/// them.
void ClearLottery();

}  // namespace bindings
