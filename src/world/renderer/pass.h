#pragma once

namespace velmo::renderer {

/// The passes in which renderers draw. All are depth-tested, and drop pixels that are nearly transparent.
enum class pass_t {
  shadow = 0,       ///< Multiplies the scene, with the round shadow's texture set.
  darkening = 1,    ///< Takes its colour away from the scene.
  blended = 2,      ///< The only one that writes depth.
  translucent = 3,  ///< Only a field runs it.
  additive = 4,
  topmost = 5,
};

struct pass_context_t {
  pass_t pass = pass_t::shadow;
};

/// The stages of a frame, each a renderer pass and the effects that follow it.
enum class pass_kind_t {
  cut_out = 1,  ///< Shadows, and then the unlit and the solid effects.
  blended = 9,
  translucent = 11,
  additive = 13,
  darkening = 14,
  topmost = 15,
};

}  // namespace velmo::renderer
