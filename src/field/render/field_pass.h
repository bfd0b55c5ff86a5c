#pragma once

#include "field/render/field_map.h"

/// Draws every model for the pass that `FieldPass` names, blend group by blend group, with the stencil marks of clip
/// parts, the shadow map's iterations and the calls of `FieldPassHook` between the groups. 0 when the hook ended it.
int DrawFieldPass(CFieldMap* map);
