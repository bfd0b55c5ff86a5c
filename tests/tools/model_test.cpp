/*
 * Feeds small JSON models to convert_model and checks what mesh::xfile::parse and mesh::load_model
 * make of the result, so that the writer is tested against the reader the program uses. Most
 * checks look at the loaded model: its frames, vertices, materials and animations. The event table
 * is also read byte by byte from the parsed objects, before the same objects are loaded. Text that
 * the format cannot carry must make the conversion throw.
 */
#include "assets/model.h"

#include <gtest/gtest.h>

#include "platform/data/byte_reader.h"
#include "platform/mesh/loader/load_model.h"
#include "platform/support/near.h"

namespace assets {
namespace {

using mesh::Attribute;

mesh::Model converted(const std::string& source) { return mesh::load_model(mesh::xfile::parse(convert_model(source))); }

TEST(ModelConversion, KeepsFramesMaterialsAndAnimations) {
  const mesh::Model model = converted(R"({
    "name": "lamp", "materials": {"iron": {}, "glow": {"diffuse": "FF0000", "texture": "glow.png"}},
    "frames": [{"name": "globe", "position": [0, 2, 0], "rotation": [0, 90, 0], "shapes": [
      {"shape": "box", "material": "glow", "size": [2, 4, 6], "position": [10, 0, 0], "color": "80FF0000"},
      {"shape": "dome", "material": "iron"}]}],
    "animations": [{"name": "spin", "keys": {"globe": {"rotation": [[0, 0, 0, 0], [1.5, 0, 90, 0]]}}}]})");

  const mesh::Frame& globe = model.root.children.at(0);
  // The quarter turn about y takes (0, 0, 1) to (1, 0, 0), and the frame's position then lifts it
  // to (1, 2, 0).
  EXPECT_TRUE(Near(transform_coord({0, 0, 1}, globe.transform), {1, 2, 0}));
  const mesh::MeshData& data = globe.meshes.at(0);
  // Half the size is (1, 2, 3), so this corner is (10 - 1, 0 + 2, 0 - 3). The shape's position is
  // part of the vertices, while that of the frame stays in its transform.
  EXPECT_EQ(data.mesh.read<Attribute::Position>()[0], (math::Vector3{9, 2, -3}));
  EXPECT_EQ(data.mesh.read<Attribute::Diffuse>()[0], 0x80FF0000);
  // Six sides of two triangles each.
  EXPECT_EQ(data.mesh.subset(0).face_count, 12u);
  EXPECT_EQ(data.materials.at(0).texture, "glow.png");
  // Six digits give no alpha, which becomes 1.
  EXPECT_EQ(data.materials.at(0).colors.diffuse, (gfx::Color{1, 0, 0, 1}));
  EXPECT_EQ(data.materials.at(1).name, "iron");
  EXPECT_EQ(model.animations.at(0).period(), 1.5);
  // Row 2 is where the z axis ends up, so the key's quarter turn agrees with the frame's above.
  EXPECT_TRUE(Near(to_matrix(model.animations[0].frames().at(0).rotations.at(1).value).row(2), {1, 0, 0}));
}

TEST(ModelConversion, ShapesFaceOutwards) {
  for (const std::string kind : {"box", "sphere", "dome", "ring", "cone"}) {
    const mesh::Model model = converted(
        R"({"materials": {"m": {}}, "shapes": [{"material": "m", "inner_radius": 0.5, "shape": ")" + kind + "\"}]}");
    const mesh::Mesh& mesh = model.root.meshes.at(0).mesh;
    const auto positions = mesh.read<Attribute::Position>();
    for (size_t face = 0; face < mesh.face_count(); ++face) {
      const auto at = mesh.corners(face);
      // The order of the corners decides which way this product points, so it tells the side that
      // the face shows.
      const math::Vector3 front = cross(positions[at[1]] - positions[at[0]], positions[at[2]] - positions[at[0]]);
      // A triangle without area has no direction, and normalizing it would divide by zero.
      if (length(front) < 1e-5f) continue;  // At a tip.
      // Outwards is measured from a point just below the origin, because a flat face through the
      // origin itself would give zero.
      EXPECT_GT(dot(front, positions[at[0]] - math::Vector3{0, -0.1f, 0}), 0) << kind;
      // A product above 0.9 keeps the stored normal within about 26 degrees of the face.
      EXPECT_GT(dot(normalize(front), mesh.read<Attribute::Normal>()[at[0]]), 0.9f) << kind;
    }
  }
}

TEST(ModelConversion, WritesTheEventTableOfASetThatSoundsOrDoesNotLoop) {
  const std::string source = R"({"materials": {"m": {}}, "shapes": [{"shape": "box", "material": "m"}],
    "animations": [{"name": "idle", "keys": {}},
                   {"name": "swing", "playback": "once", "keys": {}, "sounds": [[0.5, 12], [1.25, 7]]}]})";
  const mesh::xfile::Objects file = mesh::xfile::parse(convert_model(source));
  std::vector<const mesh::xfile::Object*> tables;
  for (const auto& object : file) {
    if (object->is("AnimationEvents")) tables.push_back(object.get());
  }
  ASSERT_EQ(tables.size(), 1u) << "A looping set without sounds needs none.";

  // The table holds the set's name, its playback and a count, then three numbers for each event.
  // Times are in ticks, 4800 to the second: 0.5 becomes 2400 and 1.25 becomes 6000. The third
  // number is read only to reach the next event.
  platform::ByteReader reader(tables[0]->data);
  EXPECT_EQ(reader.read_terminated_text(), "swing");
  EXPECT_EQ(reader.read<mesh::Playback>(), mesh::Playback::Once);
  ASSERT_EQ(reader.read<uint32_t>(), 2u);
  for (const uint32_t tick : {2400u, 6000u}) {
    EXPECT_EQ(reader.read<uint32_t>(), tick);
    EXPECT_EQ(reader.read<uint32_t>(), 0u) << "a sound";
    reader.read<uint32_t>();
  }
  EXPECT_EQ(mesh::load_model(file).animations.at(1).name(), "swing");
}

TEST(ModelConversion, RefusesATextThatAQuotedStringCannotHold) {
  // JSON turns the escaped quote into a plain one, which would end the string early in the
  // converted file.
  EXPECT_THROW(convert_model(R"({"materials": {"m": {"texture": "a\"b.png"}},
                                 "shapes": [{"shape": "box", "material": "m"}]})"),
               std::invalid_argument);
}

}  // namespace
}  // namespace assets
