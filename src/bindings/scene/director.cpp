/*
 * Gives scripts the commands of the scene director. Most names go straight to a `Cmd_` function,
 * whose C++ signature then decides what scripts must pass, so changing such a signature changes
 * the script interface. The lambdas supply defaults, reorder angles or fix some arguments.
 */
#include <cstdint>
#include <optional>

#include "bindings/families.h"
#include "field/object/command_block.h"

namespace bindings {

using namespace tessar;

void BindSceneDirector(Module& module) {
  // Both the tag here and the time below may be left out, and are then 0.
  module.Function("SCD_Begin", [](std::optional<int32_t> tag) { Cmd_Begin(tag.value_or(0)); });
  module.Function("SCD_End", [](std::optional<double> time) { Cmd_End(time.value_or(0)); });
  module.Function("SCD_GetTag", Cmd_GetTag);
  module.Function("SCD_SetTimeRate", Cmd_SetTimeRate);
  module.Function("SCD_SetActive", Cmd_SetActive);
  module.Function("SCD_SetVisible", Cmd_SetVisible);
  module.Function("SCD_SetRemove", Cmd_SetRemove);
  module.Function("SCD_SetParam", Cmd_SetParam);
  module.Function("SCD_SetPos", Cmd_SetPos);
  module.Function("SCD_SetOffset", Cmd_SetOffset);
  module.Function("SCD_SetScale", Cmd_SetScale);
  module.Function("SCD_SetCenter", Cmd_SetCenter);
  // Scripts pass yaw before pitch, but the command takes pitch first: 90, 10, 0 is handed on as
  // 10, 90, 0.
  module.Function("SCD_SetAngle", [](double start, double duration, std::string_view curve, float yaw, float pitch,
                                     float roll) { Cmd_SetAngle(start, duration, curve, pitch, yaw, roll); });
  module.Function("SCD_SetColor", Cmd_SetColor);
  module.Function("SCD_SetAnime", Cmd_SetAnime);
  module.Function("SCD_SetBackup", Cmd_SetBackup);
  module.Function("SCD_SetRestore", Cmd_SetRestore);
  // The camera's commands are the ordinary ones, on the camera's own meaning of each value.
  module.Function("SCD_SetCameraEye", Cmd_SetPos);
  module.Function("SCD_SetCameraAt", Cmd_SetCenter);
  module.Function("SCD_SetCameraAngle",
                  [](double start, double duration, std::string_view curve, float yaw, float pitch, float roll) {
                    // Swaps yaw and pitch just as for objects.
                    Cmd_SetAngle(start, duration, curve, pitch, yaw, roll);
                  });
  // Zoom travels as the third scale component with the others fixed at 1, so a zoom of 2 becomes
  // 1, 1, 2.
  module.Function("SCD_SetCameraZoom", [](double start, double duration, std::string_view curve, float zoom) {
    Cmd_SetScale(start, duration, curve, 1, 1, zoom);
  });
  module.Function("SCD_SetCameraSpeed", Cmd_SetColor);
  // The tag to lock on is sent as a parameter value, with 0 fixed before it.
  module.Function("SCD_SetCameraLock", [](double start, int32_t tag) { Cmd_SetParam(start, 0, tag); });
}

}  // namespace bindings
