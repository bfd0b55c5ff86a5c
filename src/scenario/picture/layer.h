#pragma once

#include <cstdint>

#include "device/graphics/resources/plane.h"
#include "platform/math/vector.h"
#include "scenario/picture/shake.h"
#include "scenario/picture/visual_command.h"

/// A picture of a story scene, with a queue of animation commands. See create_visuals.h and capture.h for making one.
class CLayer final : public D3DPlane {
 public:
  /// The second texture coordinates, at which a transition reads its rule image.
  enum class RuleCoordinates { None, Wanted, Built };

  /// Sets the position and the base of the shake.
  void MoveTo(math::Vector2 point);
  math::Vector2 Point() const { return {position.x, position.y}; }

  /// Call this after editing the vertices.
  void RefreshVertices();

  bool captured = false;  ///< Its texture is a copy of the screen or of another layer.
  VisualCommands commands;
  math::Vector2 repeat{1, 1};
  Shake shake;
  math::Vector2 scroll;  ///< In repeats a second.
  RuleCoordinates rule_coordinates = RuleCoordinates::None;
  int32_t stand_slot = 0;  ///< Of `stand_position`.
  float base_scale = 1;    ///< The plane's scale for a script's scale of 1.

 private:
  ~CLayer() override = default;
};

/// A layer whose queue then holds a move no longer counts as standing at a stand position.
void SetLayerCommands(CLayer& layer, VisualCommands commands, QueueMode mode);

/// False when the layer asks to be removed. A negative step starts its running commands again.
bool StepLayer(CLayer& layer, double step);
