/*
 * Builds the floor and the figure as lists of lit triangles in world space and draws them with
 * plain material colours. The geometry is made anew on each call, and the render state it needs is
 * set first, so nothing has to be prepared apart from the camera and any further lights.
 */
#include "gallery/scenery.h"

#include <vector>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "effect/track/paths.h"
#include "platform/math/angle.h"

namespace gallery {
namespace {

using efEffect::OnCircle;
using efEffect::Up;
using math::Vector3;
using Triangles = std::vector<gfx::LitVertex>;

// Both triangles, (0, right, down) and (down, right, right + down), wind the same way and share
// the normal right x down. For a floor cell that is (5, 0, 0) x (0, 0, -5), which points up;
// swapping the two edges would turn the quad over.
void add_quad(Triangles& triangles, Vector3 corner, Vector3 right, Vector3 down) {
  const Vector3 normal = normalize(cross(right, down));
  for (const Vector3 offset : {Vector3{}, right, down, down, right, right + down}) {
    triangles.push_back({corner + offset, normal});
  }
}

/// The light or the dark cells.
Triangles floor_cells(int parity) {
  constexpr int reach = 8;
  constexpr float cell = 5;
  Triangles triangles;
  for (int x = -reach; x <= reach; ++x) {
    for (int z = -reach; z <= reach; ++z) {
      // The mask also works for negative sums, where `%` would give -1: cell (-1, 0) has parity 1.
      // Shifting the corner by half a cell centres cell (0, 0) on the origin, and 17 cells a side
      // make the floor 85 units wide.
      if (((x + z) & 1) == parity)
        add_quad(triangles, Vector3{x - 0.5f, 0, z + 0.5f} * cell, {cell, 0, 0}, {0, 0, -cell});
    }
  }
  return triangles;
}

// An eight-sided prism, 6.5 high: each side is a flat quad hanging from the upper rim, with one
// triangle of the lid beside it. It has no underside.
Triangles figure() {
  constexpr int sides = 8;
  constexpr float radius = 1, height = 6.5f;
  Triangles triangles;
  for (int side = 0; side < sides; ++side) {
    const Vector3 from = Up(height) + OnCircle(side * math::two_pi / sides, radius);
    const Vector3 to = Up(height) + OnCircle((side + 1) * math::two_pi / sides, radius);
    add_quad(triangles, from, to - from, Up(-height));
    for (const Vector3 corner : {Up(height), to, from}) triangles.push_back({corner, Up()});
  }
  return triangles;
}

void draw(const Triangles& triangles, const gfx::Color& colour) {
  D3D_State().material = {.diffuse = colour, .ambient = colour};
  D3D_Device()->draw(gfx::Primitive::Triangles, triangles);
}

}  // namespace

void draw_scenery() {
  gfx::State& state = D3D_State();
  state.world = {};
  state.ambient = 0xFF505050;
  // Only light 0 is written, so lights switched on in other places before this call keep shining
  // on the scene.
  state.lights[0] = {
      true, {.type = gfx::LightType::Directional, .diffuse = {0.7f, 0.7f, 0.7f, 1}, .direction = {0.4f, -0.8f, 0.45f}}};
  D3D_SetTexture(0, nullptr);
  draw(floor_cells(0), {0.25f, 0.31f, 0.27f, 1});
  draw(floor_cells(1), {0.2f, 0.25f, 0.23f, 1});
  draw(figure(), {0.45f, 0.42f, 0.4f, 1});
}

}  // namespace gallery
