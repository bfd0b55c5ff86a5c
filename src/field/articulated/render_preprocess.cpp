/*
 * Works out, when the draw of a puppet is set up, which part of the screen has its stencil
 * cleared: the model's rectangle with a margin, cut to the source's viewport.
 */
#include "field/articulated/render_preprocess.h"

#include <algorithm>

namespace articulated {
namespace {

constexpr int stencil_margin = 2;

}  // namespace

CExternalTransformRenderPreprocess3D::CExternalTransformRenderPreprocess3D(const velmo::renderer::capture_t& source,
                                                                           int alpha_reference_override,
                                                                           const math::Rect& screen_rect)
    : CRenderPreprocess3D(source, alpha_reference_override, true) {
  const math::Rect screen = source.viewport.rect();
  const math::Rect grown{screen_rect.left - stencil_margin, screen_rect.top - stencil_margin,
                         screen_rect.right + stencil_margin, screen_rect.bottom + stencil_margin};
  // On a screen from 0 to 640, a model from 1 to 100 grows to -1 to 102 and is cut to 0 to 102.
  clear_rect_ = math::Rect{std::max(grown.left, screen.left), std::max(grown.top, screen.top),
                           std::min(grown.right, screen.right), std::min(grown.bottom, screen.bottom)};
}

}  // namespace articulated
