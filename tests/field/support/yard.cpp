/*
 * Generates the files of a tiny world in code: a field mesh, its walk mesh, a sprite sheet and the
 * sprite that cuts it up. WriteYard draws the sheet column by column, and SpriteFileOf refers to
 * those columns by number, so the two must change together. The colours in the yard namespace are
 * shared with the tests, which can look for them in a rendered picture.
 */
#include "field/support/yard.h"

#include "device/support/pictures.h"
#include "field/support/ground_meshes.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "formats/sprite_writer.h"
#include "platform/image/image.h"

namespace {

constexpr int frame_width = 96, frame_height = 160;
constexpr uint32_t skin = 0xFFF0C8A0, pack = 0xFF806040, boots = 0xFF302820, hurt = 0xFFE03030;

std::string FieldFile() {
  mesh::MeshData data;
  data.name = "yard";
  data.mesh = formats::MeshBuilder()
                  .add(formats::box({60, 0.2f, 60}), math::Matrix::translation({0, -0.1f, 0}), 0, yard::lawn)
                  .add(formats::box({2, 6, 2}), math::Matrix::translation({6, 3, 4}), 0, yard::stone)
                  .finish();
  data.materials = {mesh::Material{.name = "yard"}};
  mesh::Frame root{"yard", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

GroundMesh WalkMesh() {
  // Two long strips lie left and right of the pillar and two short ones before and behind it,
  // which leaves a hole from x 5 to 7 and z 3 to 5.
  GroundMesh ground;
  ground.quad({-30, -30}, {5, 30});
  ground.quad({7, -30}, {30, 30});
  ground.quad({5, -30}, {7, 3});
  ground.quad({5, 5}, {7, 30});
  return ground;
}

/// One figure: head, body and two legs, the left one forward in the second step.
void DrawFigure(platform::Image& sheet, int column, uint32_t body, bool from_behind, bool second_step) {
  const int x = column * frame_width;
  sheet.fill({x + 30, 8, x + 66, 44}, from_behind ? 0xFF402818 : skin);
  sheet.fill({x + 22, 44, x + 74, 112}, body);
  if (from_behind) sheet.fill({x + 30, 52, x + 66, 96}, pack);
  // The leg that is not forward ends 4 pixels higher, at 152 instead of 156.
  const int left = second_step ? 4 : 0, right = second_step ? 0 : 4;
  sheet.fill({x + 28, 112, x + 44, 156 - left}, boots);
  sheet.fill({x + 52, 112, x + 68, 156 - right}, boots);
}

platform::Bytes SpriteFileOf() {
  SpriteFile file;
  file.textures = {{"walker.png"}};
  for (uint16_t frame = 0; frame < 5; ++frame) {
    file.point_lists.push_back({});
    // One cell for each column of the sheet. The offset of half the width and the full height puts
    // the sprite's origin at the bottom centre, so that it stands on its position.
    file.cells.push_back({.frame = frame,
                          .source = math::Rect::at({frame * frame_width, 0}, {frame_width, frame_height}),
                          .offset = {-frame_width / 2, -frame_height}});
  }
  // The times are milliseconds for each frame: the four frames of DAMAGE_1 at 150 make 0.6 s,
  // switching between the red column 4 and the front column 0.
  file.animations = {{"RUN_1", "s200 p0,1"}, {"RUN_3", "s200 p2,3"}, {"DAMAGE_1", "s150 p4,0,4,0"}};
  return formats::write_sprite(file);
}

}  // namespace

void WriteYard(const GameFolder& folder) {
  folder.write("mesh\\yard.x", FieldFile());
  folder.write("mesh\\yardwayB.x", WalkMesh().file());
  platform::Image sheet({5 * frame_width, frame_height});
  DrawFigure(sheet, 0, yard::front, false, false);
  DrawFigure(sheet, 1, yard::front, false, true);
  DrawFigure(sheet, 2, yard::back, true, false);
  DrawFigure(sheet, 3, yard::back, true, true);
  DrawFigure(sheet, 4, hurt, false, false);
  folder.write("sprite\\walker.png", PngFile(sheet));
  folder.write("sprite\\walker.spr", SpriteFileOf());
}
