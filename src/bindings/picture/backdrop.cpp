/*
 * Connects scripts to the backdrop scene, partly by passing calls straight to its functions and
 * partly by writing the shared settings in `Backdrop` and `BackdropView`.
 */
#include "bindings/families.h"
#include "platform/math/angle.h"
#include "scenario/backdrop/backdrop_scene.h"
#include "scenario/backdrop/camera.h"
#include "scenario/backdrop/settings.h"

namespace bindings {

void BindBackdrop(Module& module) {
  module.Function("_SceneExec", StartBackdropScene);
  module.Function("_SceneRelease", ReleaseBackdropScene);
  module.Function("_SceneSetInfo", SetBackdropInfo);
  module.Function("_SceneSetArea", [](float half_width, float top, float bottom) {
    Backdrop.area = {half_width, top, bottom};
  });
  module.Function("_SceneSetCamera", SetBackdropCamera);
  // Scripts give degrees but the view holds radians, so 90 is stored as about 1.57.
  module.Function("_SceneSetFov", [](float degrees) { BackdropView.field_of_view = math::to_radians(degrees); });
}

}  // namespace bindings
