/*
 * Loads real model files, draws them into a grid of tiles on one screen and checks that they are
 * visible and keep their size while moving. Each model is framed by a camera set from its bounding
 * box, so files of very different scale fill a tile alike. Nothing clears the screen between
 * models, and one picture of the whole grid is saved at the end of a test.
 */
#include <gtest/gtest.h>

#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/mesh/geometry.h"
#include "device/mesh/object.h"
#include "device/mesh/skinning/skinning.h"
#include "device/support/graphics_test.h"
#include "platform/support/third_party_models.h"

using platform::Result;

namespace {

constexpr math::Size tile{256, 256};
constexpr int columns = 5;

/// Shows models side by side, each lit and seen from a corner.
class ThirdPartyModels : public GraphicsTest {
 protected:
  ThirdPartyModels() : GraphicsTest({columns * tile.width, 2 * tile.height}) {
    folder.write("test.png", ThirdPartyModel("X/test.png"));
    D3D_State().lights[0] = {
        true, {.type = gfx::LightType::Directional, .diffuse = {1, 1, 1, 1}, .direction = {-0.7f, -0.6f, 0.4f}}};
    D3D_State().ambient = 0xFF606060;
    ClearScreen();
  }

  Created<D3DObject> Load(std::string_view name) const {
    // Each load overwrites the same file, so only the latest model is on disk.
    folder.write("model.x", ThirdPartyModel(name));
    return D3DObject::Load("model.x");
  }

  static math::Box Bounds(D3DObject& object) {
    std::vector<math::Vector3> corners;
    ForEachMeshContainer(object.Root(), [&](const D3DFrame& frame, D3DMesh& container) {
      SkinNow(container);
      // Skinned vertices already include the frames' transforms, so applying the frame's matrix
      // again would move them twice. Other meshes still need it.
      const math::Box box = ComputeMeshBoundingBox(container.mesh, container.skin ? math::Matrix() : frame.combined);
      corners.insert(corners.end(), {box.min, box.max});
      return true;
    });
    return bounding_box(corners);
  }

  /// Draws into the next tile, and answers where that lies.
  math::Rect Show(D3DObject& object, const math::Box& bounds) {
    // Tiles fill row by row: the seventh model, with shown_ at 6, goes to column 1 of row 1. The
    // screen has two rows, so a test can show ten.
    const math::Rect area = math::Rect::at({shown_ % columns * tile.width, shown_ / columns * tile.height}, tile);
    ++shown_;
    // The camera stands about 1.6 diagonals from the centre. The model reaches half a diagonal
    // either way, from 1.1 to 2.1, well inside the clip planes at 0.1 and 4.
    const float size = length(bounds.size());
    SetFieldViewport(area);
    D3D_SetViewMatrix(bounds.center() + math::Vector3{1.2f, 0.6f, -0.9f} * size, bounds.center(), {0, 1, 0});
    D3D_SetProjectionMatrix(0.8f, 1, size / 10, size * 4);
    EXPECT_EQ(object.Render(), Result::Ok);
    return area;
  }

  static int Covered(const math::Rect& area) {
    // Counts what is not black, so black parts of a model pass for background.
    return tile.width * tile.height - CountPixels(CaptureScreen(), area, argb::black);
  }

 private:
  int shown_ = 0;
};

TEST_F(ThirdPartyModels, LoadAndDraw) {
  for (const std::string name :
       {"test.x", "test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x", "fromtruespace_bin32.x",
        "kwxport_test_cubewithvcolors.x", "Testwuson.X", "BCN_Epileptic.X"}) {
    const Ref<D3DObject> object = Load("X/" + name);
    ASSERT_TRUE(object) << name;
    object->Update(0);
    EXPECT_GT(Covered(Show(*object, Bounds(*object))), 1000) << name;
  }
  SaveShot(CaptureScreen(), "mesh-models");

  EXPECT_EQ(Load("invalid/empty.x").result, Result::InvalidData);
  EXPECT_EQ(Load("X/anim_test.x").result, Result::Fail) << "two of its bones have no frames";
}

TEST_F(ThirdPartyModels, MoveWithoutFallingApart) {
  for (const std::string name : {"Testwuson.X", "BCN_Epileptic.X"}) {
    const Ref<D3DObject> object = Load("X/" + name);
    object->SetAnimation(0);
    object->Update(0);
    // The camera keeps to these first bounds for all five tiles; framing each pose anew would hide
    // the movement.
    const math::Box start = Bounds(*object);
    for (int column = 0; column < columns; ++column) {
      // The last two columns show the fade into a second animation, where there is one.
      if (column == 3 && object->AnimationCount() > 1) object->SetAnimation(1, object->GetAnimationLength() / 3);
      object->Update(object->GetAnimationLength() / 7);
      Show(*object, start);
      const math::Box now = Bounds(*object);
      EXPECT_NE(now, start);
      // Bones that come apart would stretch the box, so its diagonal may differ by at most a
      // quarter from the start.
      EXPECT_NEAR(length(now.size()) / length(start.size()), 1, 0.25) << name;
    }
  }
  SaveShot(CaptureScreen(), "mesh-motion");
}

}  // namespace
