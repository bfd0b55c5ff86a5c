/*
 * Loads meshes from text written by the tests and checks how they are drawn, named, placed, faded,
 * searched and destroyed. Most tests build on one panel of two squares, whose materials and extra
 * child data are passed in as text. Loading yields an object together with a result, and failures
 * are checked through that result and the log.
 */
#include "device/mesh/object.h"

#include <gmock/gmock.h>

#include "device/mesh/geometry.h"
#include "device/support/graphics_test.h"
#include "platform/support/near.h"

using gfx::Attribute;
using platform::Result;
using testing::HasSubstr;

namespace {

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

// Both templates stop after their id. A test adds the members and the closing brace itself, so it
// can declare a layout that fits the loader or one that doesn't.
const std::string transform_template = "template Place { <DC2BED6E-02A4-41C5-98E9-A38269DE0459> ";
const std::string events_template = "template Events { <46787183-A277-4CCB-B4FB-FA4ECA5676F6> ";

std::string Material(std::string_view texture, std::string_view name = "") {
  return fmt::format("Material {} {{ 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename {{ \"{}\"; }} }}", name, texture);
}

/// Two squares side by side that fill the view, each a subset.
std::string Panel(const std::string& materials, const std::string& more = "") {
  // The squares share vertices 1 and 4. The face list gives the left square material 0 and the
  // right one material 1; `more` lands inside the mesh, behind its material list.
  return "Mesh panel { 6; -1;1;0;, 0;1;0;, 1;1;0;, -1;-1;0;, 0;-1;0;, 1;-1;0;; 2; 4;0,1,4,3;, 4;1,2,5,4;;"
         "MeshMaterialList { 2; 2; 0,1;" +
         materials + "}" + more + "}";
}

class MeshObject : public GraphicsTest {
 protected:
  MeshObject() : GraphicsTest({32, 32}) {
    WritePicture("mesh\\red.png", platform::Image({2, 2}, red));
    WritePicture("mesh\\@green.png", platform::Image({2, 2}, green));
    // Unlit, the squares show the plain texture colours, which the tests compare with red and
    // green.
    D3D_State().lighting = false;
  }

  Created<D3DObject> Load(const std::string& body) const {
    folder.write("mesh\\Thing.x", "xof 0303txt 0032\n" + body);
    return D3DObject::Load("mesh\\Thing.x");
  }

  static D3DMesh& FirstMesh(D3DObject& object) { return *object.Root().containers.at(0); }

  // The first path names a folder that isn't there: only the file name counts, looked up beside
  // the mesh. The @ in the second marks its subset.
  const std::string two_colours = Material("c:\\\\art\\\\red.png") + Material("@green.png");
};

TEST_F(MeshObject, DrawsSubsetsWithTheirTexturesAndByKey) {
  const Ref<D3DObject> object = Load(Panel(two_colours));
  object->Update(0);
  ASSERT_EQ(object->Render(), Result::Ok);
  EXPECT_TRUE(RegionIs(CaptureScreen(), {1, 1, 15, 31}, red));
  EXPECT_TRUE(RegionIs(CaptureScreen(), {17, 1, 31, 31}, green));

  ClearScreen();
  FirstMesh(*object).Draw(SubsetKey::Plain);
  EXPECT_TRUE(PixelIs(CaptureScreen(), {8, 16}, red));
  EXPECT_TRUE(PixelIs(CaptureScreen(), {24, 16}, argb::black));

  // The name marks the subset also while its picture is missing.
  const Ref<D3DObject> unpictured = Load(Panel(Material("red.png") + Material("@none.png")));
  EXPECT_EQ(FirstMesh(*unpictured).materials.at(1).key, SubsetKey::Marked);
  EXPECT_EQ(FirstMesh(*unpictured).materials.at(0).key, SubsetKey::Plain);
}

TEST_F(MeshObject, NamesMaterialsByTheStrongestSource) {
  const std::string tagged = Material("red#wet.png") + Material("#dry.png");
  // In the second case the materials' own empty names win over the tags behind the #. In the
  // first, an empty mesh of the same name comes earlier and supplies no names, so the tags are
  // used. A listed name beats the material's own, and the part from # on is cut from the picture's
  // name.
  const struct {
    std::string file;
    const char *first, *second;
  } cases[] = {
      {"Mesh panel { 0; 0; }" + Panel(tagged), "wet", "dry"},  // The first mesh of that name has no names to give.
      {Panel(tagged), "", ""},
      {Material("", "top") + Panel(Material("red#wet.png") + Material("#dry.png", "own")), "top", "own"},
      {Panel(Material("red.png", "a") + Material("", "b"), "MeshMaterialName { 1; \"listed\"; }"), "listed", "b"}};
  for (const auto& c : cases) {
    const Ref<D3DObject> object = Load(c.file);
    const std::vector<D3DMaterial>& materials = object->Root().containers.back()->materials;
    EXPECT_EQ(materials.at(0).name, c.first);
    EXPECT_EQ(materials.at(1).name, c.second);
    EXPECT_EQ(materials[0].texture->Name(), "red.png");
    EXPECT_FALSE(materials[1].texture);
    // A material in the file has no ambient colour, so the diffuse one has to stand in.
    EXPECT_EQ(materials[0].colors.ambient, materials[0].colors.diffuse);
  }
}

TEST_F(MeshObject, IsPlacedByItsFileAndThenByItsUser) {
  // The nine numbers are scale, rotation in degrees and offset, applied in that order: (0, 0, 1)
  // grows to (0, 0, 2), turns to (2, 0, 0) and moves to (3, 0, 0). SetRotation takes radians.
  const Ref<D3DObject> object =
      Load(transform_template + "array FLOAT v[9]; } Place { 2,2,2, 0,90,0, 1,0,0; }" + Panel(two_colours));
  object->SetRotation({math::half_pi, math::half_pi, 0});
  object->SetPosition({0, 0, 10});
  object->Update(0);
  // The file takes (0, 0, 1) to (3, 0, 0); the turn about y to (0, 0, -3), and that about x to (0, 3, 0).
  EXPECT_TRUE(Near(transform_coord({0, 0, 1}, object->Root().combined), {0, 3, 10}));
}

TEST_F(MeshObject, FailsCleanlyOnBadFiles) {
  const std::string panel = Panel(two_colours);
  // The last three files parse, because their templates match their data, but hold less than the
  // loader needs: a count without names, one float in place of nine, and a count of 99999999 with
  // no events behind it.
  const struct {
    std::string file;
    Result result;
    const char* log;
  } cases[] = {{"Frame {", Result::InvalidData, "AllocateHierarchy::LoadMaterialNames: "},
               {"PatchMesh { 0; 0; }", Result::Fail, "AllocateHierarchy::CreateMeshContainer: E_FAIL"},
               {"template MeshMaterialName { <DC475F64-B932-4f21-95D2-9254B8D0157D> DWORD n; }" +
                    Panel(two_colours, "MeshMaterialName { 2; }"),
                Result::Fail, "D3DObjLoadUserData::LoadMeshChildData: E_FAIL"},
               {transform_template + "FLOAT x; } Place { 1; }" + panel, Result::Fail, "D3DObject::LoadObject: E_FAIL"},
               {events_template + "STRING s; DWORD p; DWORD n; } Events { \"a\"; 0; 99999999; }" + panel, Result::Fail,
                "D3DObject::Load: E_FAIL \"mesh\\Thing.x\""}};
  for (const auto& c : cases) {
    const auto [object, result] = Load(c.file);
    EXPECT_FALSE(object);
    EXPECT_EQ(result, c.result) << c.file;
    EXPECT_THAT(folder.log(), HasSubstr(c.log));
    // A failed load must leave neither a half-built object nor a mesh in the lists.
    EXPECT_EQ(ObjectList.Size() + MeshList.Size(), 0u);
  }
  EXPECT_EQ(D3DObject::Load("mesh\\none.x").result, Result::Fail);
}

TEST_F(MeshObject, FadesFromItsFirstColoursAndApartFromItsDuplicate) {
  const Ref<D3DObject> object = Load(Panel(two_colours, "MeshVertexColors { 1; 1;1;0;0;0.4;;; }"));
  FirstMesh(*object).SetAlpha(128);
  const Ref<D3DObject> copy = object->Duplicate();
  // Values above 255 are capped. The alpha is applied to the colours from the file: vertex 1 has
  // 0.4, or 102, which 128 turns into 51 (0x33). The copy at 255 gets 102 (0x66) back, which it
  // could not if it scaled the faded 51.
  FirstMesh(*copy).SetAlpha(300);

  EXPECT_EQ(FirstMesh(*object).mesh.read<Attribute::Diffuse>()[0], 0x80FFFFFF);
  EXPECT_EQ(FirstMesh(*object).mesh.read<Attribute::Diffuse>()[1], 0x33FF0000u);
  EXPECT_EQ(FirstMesh(*copy).mesh.read<Attribute::Diffuse>()[1], 0x66FF0000u);
  EXPECT_EQ(FirstMesh(*copy).Alpha(), 255);
  EXPECT_EQ(FirstMesh(*copy).materials[0].texture, FirstMesh(*object).materials[0].texture);
  EXPECT_EQ(D3DObject::Find("THING.X"), object);
}

TEST_F(MeshObject, TellsWhereItsSubsetsLie) {
  const Ref<D3DObject> object = Load(Panel(two_colours));
  const D3DMesh& panel = FirstMesh(*object);
  EXPECT_THAT(SubsetVertexIndices(panel, 1), testing::ElementsAre(1, 2, 4, 5));
  EXPECT_EQ(SubsetCenter(panel, SubsetVertexIndices(panel, 1)), (math::Vector3{0.5f, 0, 0}));
  EXPECT_EQ(ComputeMeshBoundingBox(panel.mesh, math::Matrix::translation({0, 0, -3})),
            (math::Box{{-1, -1, -3}, {1, 1, -3}}));
}

TEST_F(MeshObject, WalksSiblingsBeforeChildren) {
  const Ref<D3DObject> object = Load("Frame a { Frame a1 {} } Frame b { Frame b1 {} Frame b2 {} }");
  std::string order;
  // A frame's siblings are walked before its own children, so a goes on to b, b's children follow,
  // and a1 comes last. The leading space is the root, whose name is empty.
  ForEachFrame({&object->Root(), 1}, [&](const D3DFrame& frame) {
    order += frame.name + ' ';
    return true;
  });
  EXPECT_EQ(order, " a b b1 b2 a1 ");
}

TEST_F(MeshObject, IsEmptiedWithTheDeviceWhoeverHoldsIt) {
  Ref<D3DObject> object = Load(Panel(two_colours));
  int calls = 0;
  // Adding the number of containers also shows that the mesh is still there when the callback
  // runs. A second call on the final release would find the object emptied, and must not add to
  // the count.
  object->SetDestroyCallback([&](D3DObject& dying) { calls += dying.Root().containers.size(); });
  D3DApplication::Destroy();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(D3DObject::Find("Thing.x"));
  EXPECT_EQ(object->Render(), Result::Ok);
  object = nullptr;
  EXPECT_EQ(calls, 1);
}

}  // namespace
