#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "effect/track/easing.h"
#include "platform/gfx/vertices.h"
#include "platform/math/vector.h"

struct SModelGeometry {
  std::vector<gfx::WorldVertex> vertices;  ///< Row by row.
  std::vector<uint16_t> indices;           ///< A triangle list.
};

/// A grid of vertices that is bent around the y axis and coloured by row. The texture runs once around it, and once
/// from the first row to the last.
class C3DModel {
 public:
  explicit C3DModel(uint32_t color) : color_(color) {}

  // These three answer false, and leave it empty, for a grid without cells or with too many vertices.
  bool CreateGrid(uint32_t columns, uint32_t rows);

  /// A funnel or tube. The first row, the inner edge, stands one unit above the outer edge.
  bool BuildRing(float inner_radius, uint32_t columns, float outer_radius);

  /// The part of the unit sphere between two angles from its top. Few columns and rows make a crystal.
  bool BuildSphereBand(float polar0, uint32_t columns, uint32_t rows, float polar1);

  void SetColor(uint32_t color);
  /// In the channels of channels.h.
  void SetColorGradient(Ease ease, math::Vector4 first_row, math::Vector4 last_row);

  // An alpha beyond 0 to 255 is limited row by row, so a gradient can end before the last one.
  void SetAlpha(int alpha);
  void SetAlphaGradient(int first_row, int last_row, Ease ease);

  /// Unlit, and otherwise with the device's present state.
  void Draw() const;

  const SModelGeometry& Geometry() const { return geometry_; }

 private:
  /// Calls `visit` with each row's vertices and its place, from 0 for the first to 1 for the last.
  template <class Visit>
  void ForEachRow(Visit visit);

  void BendRow(std::span<gfx::WorldVertex> row, float v, float radius, float height) const;

  SModelGeometry geometry_;
  uint32_t columns_ = 0;
  uint32_t rows_ = 0;
  uint32_t color_;  ///< For the next shape that is built.
};
