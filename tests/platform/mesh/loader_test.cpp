/*
 * Checks how X files are parsed into objects and loaded into meshes. Most tests write a small text
 * body in place, which Parse turns into objects and Load carries on into load_model; others read
 * whole model files through ThirdPartyModel. Bad input makes Load throw MalformedData, while
 * load_flat_mesh answers with an empty result, so the two are tested in different ways. The
 * expected indices follow the order in which the loader sorts faces and numbers split vertices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/mesh/loader/load_model.h"
#include "platform/support/near.h"
#include "platform/support/third_party_models.h"
#include "platform/text/sjis.h"

namespace mesh {
namespace {

using platform::MalformedData;
using testing::ElementsAre;

// The 16-byte signature that any X file starts with: version 3.3, text form, 32-bit floats. The
// bodies below leave it out.
const std::string header = "xof 0303txt 0032\n";
const std::string triangle = "3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;";

xfile::Objects Parse(const std::string& body) { return xfile::parse(platform::text_bytes(header + body)); }
Model Load(const std::string& body) { return load_model(Parse(body)); }

TEST(XFile, PacksValuesAsTheirTemplatesSay) {
  // The data is packed without padding or separators: n is 2, so two Pairs follow and then f's two
  // floats. Unknown has no template, but the Pair inside it must still be found. The Pair's name
  // holds the bytes of a backslash and a bracket as second halves of its Shift-JIS characters,
  // which must not end the name.
  const xfile::Objects file = Parse(R"(// A comment
    template Pair { <00000001-0002-0003-0405-060708090A0B> WORD a; STRING b; }  # Another
    template Table { <00000002-0000-0000-0000-000000000000> DWORD n; array Pair rows[n]; array FLOAT f[1][2]; [...] }
    Table 1st { 2; 7;"x;y";, -1;"";; 1.5, -1.#IND00; Unknown { 1; "a"; Pair 表ー { 1; "z"; } } })"_sjis);

  platform::ByteWriter expected;
  // A WORD of -1 is stored as 0xFFFF, and the semicolon inside the quotes belongs to the string
  // instead of ending it.
  expected.write(2u).write<uint16_t>(7).write_terminated_text("x;y").write<uint16_t>(0xFFFF).write_terminated_text("");
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0]->name, "1st");
  // The text -1.#IND00, a printed NaN, is read as 0.
  EXPECT_EQ(file[0]->data, expected.write(1.5f).write(0.0f).take());
  // The object was written as "Unknown", so the lookup by "unknown" also shows that case is
  // ignored.
  const xfile::Object& pair = *file[0]->find("unknown")->find("Pair");
  EXPECT_EQ(pair.name, "表ー"_sjis);
  EXPECT_EQ(pair.type_id, (xfile::Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}));
}

TEST(XFile, HoldsTheSameModelInEveryForm) {
  const auto text = load_flat_mesh(ThirdPartyModel("X/test_cube_text.x"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->mesh.face_count(), 12u);
  for (const char* name : {"X/test_cube_binary.x", "X/test_cube_compressed.x"}) {
    const auto other = load_flat_mesh(ThirdPartyModel(name));
    ASSERT_TRUE(other) << name;
    // Indices must agree exactly, since the vertices are then compared by number; positions may
    // differ a little between text and binary floats.
    ASSERT_TRUE(std::ranges::equal(other->mesh.indices(), text->mesh.indices()));
    for (size_t i = 0; i < text->mesh.vertex_count(); ++i) {
      EXPECT_TRUE(Near(other->mesh.read<Attribute::Position>()[i], text->mesh.read<Attribute::Position>()[i]));
    }
  }
}

TEST(LoadModel, SortsFacesBySubsetAndLeavesVerticesAlone) {
  // Face 0 is a quad of material 1 and face 1 a triangle of material 0, so sorting puts the
  // triangle first: 3,2,4, then the quad as the fan 0,1,2 and 0,2,3. Corners that share a vertex
  // also share a normal, so no vertex is split. The ten FVFData values are two floats for each of
  // five vertices; 1065353216 is the bit pattern of 1.0f and lands in vertex 4.
  const Model model = Load(R"(
    Material red { 1;0;0;1;; 8; 0;0;0;; 0;0;0;; TextureFilename { "a\\b.png"; } }
    Mesh floor {
      5; 0;0;0;, 0;0;1;, 1;0;1;, 1;0;0;, 2;0;0;;
      2; 4;0,1,2,3;, 3;3,2,4;;
      MeshNormals { 2; 0;1;0;, 2;0;0;; 2; 4;0,0,0,0;, 3;0,0,1;; }
      MeshVertexColors { 1; 4;1;0.5;0;1;;; }
      FVFData { 256; 10; 0,0,0,0,0,0,0,0,1065353216,0; }
      MeshMaterialList { 2; 2; 1,0; { red } Material { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }
    })");

  const MeshData& data = model.root.meshes.at(0);
  EXPECT_THAT(std::vector(data.mesh.indices().begin(), data.mesh.indices().end()),
              ElementsAre(3, 2, 4, 0, 1, 2, 0, 2, 3));
  // A range is the subset, its first face and face count, then its lowest vertex and vertex count:
  // the triangle uses vertices 2 to 4, hence 2 and 3.
  EXPECT_EQ(data.mesh.subset(0), (AttributeRange{0, 0, 1, 2, 3}));
  EXPECT_EQ(data.mesh.subset(1), (AttributeRange{1, 1, 2, 0, 4}));
  // The file gives this normal as (2, 0, 0), so it was brought to unit length.
  EXPECT_EQ(data.mesh.read<Attribute::Normal>()[4], (math::Vector3{1, 0, 0}));
  EXPECT_EQ(data.mesh.read<Attribute::TexCoord0>()[4], (math::Vector2{1, 0}));
  // Vertices that the colour list leaves out are white.
  EXPECT_EQ(data.mesh.read<Attribute::Diffuse>()[0], 0xFFFFFFFF);
  // Vertex 4 has green 0.5, and 0.5 × 255 = 127.5 rounds up to 0x80.
  EXPECT_EQ(data.mesh.read<Attribute::Diffuse>()[4], 0xFFFF8000);
  // Both backslashes stay: the loader does not treat them as an escape.
  EXPECT_EQ(data.materials.at(0).texture, R"(a\\b.png)");
  EXPECT_EQ(data.materials.at(1).colors.diffuse, (gfx::Color{0, 0, 1, 1}));
}

TEST(LoadModel, SplitsAVertexWhoseCornersHaveDifferentNormals) {
  // A floor and a wall that meet along the edge from vertex 0 to vertex 1.
  const Model model = Load(R"(
    Mesh hinge {
      4; 0;0;0;, 0;0;1;, 1;0;0;, 0;1;0;;
      2; 3;0,1,2;, 3;1,0,3;;
      MeshNormals { 2; 0;2;0;, 1;0;0;; 2; 3;0,0,0;, 3;1,1,1;; }
      MeshTextureCoords { 4; 0;0;, 0;1;, 1;0;, 0.5;0.5;; }
      SkinWeights { "b"; 1; 0; 0.75; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }
    })");

  const MeshData& data = model.root.meshes.at(0);
  ASSERT_EQ(data.mesh.vertex_count(), 6u);
  // The wall's corners at vertices 1 and 0 become copies 4 and 5; its third corner needs none.
  EXPECT_THAT(std::vector(data.mesh.indices().begin(), data.mesh.indices().end()), ElementsAre(0, 1, 2, 4, 5, 3));
  const auto normals = data.mesh.read<Attribute::Normal>();
  for (const uint32_t vertex : {0, 1, 2}) EXPECT_EQ(normals[vertex], (math::Vector3{0, 1, 0})) << vertex;
  for (const uint32_t vertex : {3, 4, 5}) EXPECT_EQ(normals[vertex], (math::Vector3{1, 0, 0})) << vertex;
  EXPECT_EQ(data.mesh.read<Attribute::Position>()[4], (math::Vector3{0, 0, 1}));
  EXPECT_EQ(data.mesh.read<Attribute::TexCoord0>()[4], (math::Vector2{0, 1}));
  EXPECT_EQ(data.mesh.read<Attribute::Position>()[5], (math::Vector3{0, 0, 0}));
  ASSERT_TRUE(data.skin);
  // The file weights vertex 0 alone. Its copy, vertex 5, must take the same weight, or the wall
  // would tear away from the floor when the bone moves.
  EXPECT_THAT(data.skin->bones()[0].vertices, ElementsAre(0, 5));
  EXPECT_THAT(data.skin->bones()[0].weights, ElementsAre(0.75f, 0.75f));
}

TEST(LoadFlatMesh, JoinsMeshesWhereTheirFramesPutThem) {
  const std::string material = "MeshMaterialList { 1; 1; 0; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }";
  const std::string moved = "FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; }";
  // The mesh stands at the top level but is drawn where frames refer to it, once in the outer
  // frame and once in the inner one. That makes 2 × 3 vertices; the definition itself adds none.
  const auto flat = load_flat_mesh(platform::text_bytes(header + "Mesh m {" + triangle + material + "} Frame {" +
                                                        moved + "{ m } Frame {" + moved + "{ m } } }"));
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->mesh.vertex_count(), 6u);
  EXPECT_EQ(flat->mesh.read<Attribute::Position>()[2], (math::Vector3{6, 0, 0}));
  // Nested frames add up: x = 1 moves by 5 for the outer frame and by 5 again for the inner one.
  EXPECT_EQ(flat->mesh.read<Attribute::Position>()[5], (math::Vector3{11, 0, 0}));
  // The second copy keeps its own subset and material instead of sharing those of the first.
  EXPECT_EQ(flat->mesh.subset(1), (AttributeRange{1, 1, 1, 3, 3}));
  EXPECT_EQ(flat->materials.size(), 2u);

  EXPECT_TRUE(load_flat_mesh(platform::text_bytes(header + "Mesh {" + triangle + "}")).value().materials.empty());
}

TEST(LoadModel, RefusesWhatIsMalformed) {
  std::string deep, doubling = "Frame f0 {}";
  for (int i = 0; i < 100'000; ++i) deep += "Frame {";
  // Each frame refers twice to the one before it, so f60 would unfold into 2^60 copies of f0 from
  // a few lines of text.
  for (int i = 0; i < 60; ++i) doubling += fmt::format("Frame f{0} {{ {{f{1}}} {{f{1}}} }}", i + 1, i);
  // Among these are counts far beyond the data present, indices equal to the number of vertices, a
  // normal face with two corners for a triangle's three, a reference to a name that does not exist
  // and a template that redefines Mesh. The array of None has elements of no size, so the length
  // of the data cannot bound its count.
  const std::string cases[] = {
      "",
      "Mesh { 4000000000; 0;0;0;; }",
      "Mesh { 1; 0;0;0;; 1; 3;0,0,1;; }",
      "Mesh {" + triangle + "MeshNormals { 1; 0;1;0;; 1; 2;0,0;; } }",
      "Mesh {" + triangle + "MeshVertexColors { 1; 3;1;1;1;1;;; } }",
      "Mesh {" + triangle + "MeshMaterialList { 1; 1; 0; { nowhere } } }",
      "Mesh {" + triangle + "DeclData { 1; 2;0;6;0;; 2; 0,0; } }",
      "Mesh {" + triangle + "SkinWeights { \"b\"; 1; 3; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }",
      "template Mesh { DWORD n; } Mesh { 9; }",
      "template None {} template Many { DWORD n; array None x[n][n]; } Frame { Many { 4000000000; } }",
      "Frame {} AnimTicksPerSecond { 0; }",
      deep,
      doubling};
  // The message is cut to 120 characters because the deeply nested body is 700,000 long.
  for (const std::string& body : cases) EXPECT_THROW(Load(body), MalformedData) << body.substr(0, 120);
}

TEST(LoadModel, SurvivesDamagedFiles) {
  // Seeded by default, so each run damages the same places in the same way.
  std::minstd_rand random;
  for (const char* name : {"X/test_cube_text.x", "X/test_cube_binary.x", "X/test_cube_compressed.x"}) {
    const platform::Bytes whole = ThirdPartyModel(name);
    EXPECT_FALSE(load_flat_mesh(std::span(whole).first(whole.size() - 20))) << name;
    for (int round = 0; round < 200; ++round) {
      platform::Bytes damaged = whole;
      const size_t place = random() % damaged.size();
      damaged[place] = static_cast<uint8_t>(random());
      // The result is ignored, as a changed byte may still leave a valid file. The test asks that
      // the call returns, without a crash or an escaping exception.
      load_flat_mesh(damaged);
    }
  }
}

}  // namespace
}  // namespace mesh
