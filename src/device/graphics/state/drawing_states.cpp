/*
 * Both constructors set sampler 0's filters in their bodies, after the member guards have saved
 * and set their states.
 */
#include "device/graphics/state/drawing_states.h"

#include "base/settings/options.h"
#include "device/graphics/state/quality.h"

namespace velmo::graphic {

flat_state_t::flat_state_t() { ApplyTextureFilter(0, TextureFilterMin, TextureFilterMag); }

scene_state_t::scene_state_t() { ApplyTextureFilter(0, TextureFilterMin, TextureFilterMag); }

}  // namespace velmo::graphic
