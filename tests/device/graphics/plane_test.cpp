/*
 * Checks textured planes by drawing a picture of four differently coloured pixels and reading the
 * screen back. A plane keeps its own vertices apart from the placed ones that are drawn, and flags
 * tell Draw which changed properties to carry over. Other tests cover overlays, updates whose
 * callbacks create or destroy planes, failures, and surfaces loaded from files. Tests that change
 * a property directly must set its flag before the change shows.
 */
#include "device/graphics/resources/plane.h"

#include <gmock/gmock.h>

#include "device/support/graphics_test.h"
#include "platform/support/picture_files.h"

namespace {

using platform::Image;
using platform::Result;
using testing::HasSubstr;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = argb::white;

struct Planes : GraphicsTest {
  Planes() : GraphicsTest({16, 16}) {
    // Red and green form the top row, blue and white the bottom one, so each mirroring or turn
    // gives a different arrangement.
    WritePicture("bmp\\corners.png", Image({2, 2}, {red, green, blue, white}));
    // Mirroring along one axis reverses the winding, and culling would then hide the plane.
    D3D_State().cull = gfx::Cull::None;
  }

  static Ref<D3DPlane> Corners(bool mirror = false) {
    return D3D_LoadPlane("bmp\\corners.png", PlaneKind::Texture, {}, mirror);
  }

  static Image Drawn(D3DPlane& plane) {
    ClearScreen();
    plane.Draw();
    const Image screen = CaptureScreen();
    // Cropping to what was drawn compares the picture apart from its place on the screen.
    return screen.cropped(DrawnBounds(screen));
  }
};

TEST_F(Planes, AreMirroredAndTurnedAboutTheirPivot) {
  const struct {
    math::Vector2 scale;
    float rotation;
    // Mirroring comes before the turn, which is clockwise. Mirrored, the rows are green red, white
    // blue; a quarter turn makes them white green, blue red, as in the last case.
    std::vector<uint32_t> pixels;
  } cases[] = {{{1, 1}, 0, {red, green, blue, white}},
               {{-1, 1}, 0, {green, red, white, blue}},
               {{-1, -1}, 0, {white, blue, green, red}},
               {{1, 1}, math::half_pi, {blue, red, white, green}},
               {{-1, 1}, math::half_pi, {white, green, blue, red}}};
  const Ref<D3DPlane> plane = Corners();
  // The quad runs from -0.5 to 1.5, so this pivot is its centre. Placed at 8.5 it spans 7.5 to
  // 9.5, which covers the pixels 8 and 9, and mirroring or turning leaves that area unchanged.
  plane->pivot = {0.5f, 0.5f};
  plane->position = {8.5f, 4.5f, 0};
  for (const auto& c : cases) {
    plane->scale = c.scale;
    plane->rotation = c.rotation;
    plane->flags |= D3DPlane::placement_changed;
    EXPECT_TRUE(SamePicture(Drawn(*plane), Image({2, 2}, c.pixels)));
    EXPECT_EQ(DrawnBounds(CaptureScreen()), (math::Rect{8, 4, 10, 6}));
    EXPECT_NEAR(plane->Bounds().right, 9.5f, 1e-4f);
  }
}

TEST_F(Planes, ShowAMirroredTextureOrPartOfOne) {
  const Ref<D3DPlane> plane = Corners(true);
  EXPECT_TRUE(SamePicture(Drawn(*plane), Image({2, 2}, {green, red, white, blue})));
  // The right column comes out green over white, so mirroring belongs to the plane and leaves its
  // texture as it was.
  EXPECT_TRUE(SamePicture(Drawn(*D3D_CreatePlaneFromTexture(plane->Texture(), math::Rect{1, 0, 2, 2}).object),
                          Image({1, 2}, {green, white})));
}

TEST_F(Planes, ApplyOnlyTheChangesThatAreFlagged) {
  const Ref<D3DPlane> plane = Corners();
  // The vertex, the colour and the position get distinct values, so the result tells which of them
  // was applied.
  plane->GetVertexData()[0].color = 0xFF112233;
  plane->colour = 0x80AABBCC;
  plane->position.x = 5;
  const auto colour_after = [&](uint32_t flags) {
    plane->flags |= flags;
    plane->Draw();
    return plane->PlacedVertices()[0].color;
  };
  // Nothing is flagged, so the placed vertex keeps its first colour.
  EXPECT_EQ(colour_after(0), white);
  EXPECT_EQ(colour_after(D3DPlane::colour_changed), 0x80AABBCC);
  // With both flags, the alpha comes from the plane's colour and the rest from the vertex.
  EXPECT_EQ(colour_after(D3DPlane::colour_changed | D3DPlane::alpha_changed), 0x80112233);
  // The new position is not flagged either; remaking the vertices below applies it, giving -0.5 +
  // 5 = 4.5.
  EXPECT_EQ(plane->Bounds().left, -0.5f);

  ASSERT_EQ(plane->RemakeVB_TVertex2(), Result::Ok);
  EXPECT_EQ(plane->PlacedVertices()[0].color, 0xFF112233);
  EXPECT_EQ(plane->PlacedVertices()[3].u2, 1);
  EXPECT_EQ(plane->Bounds().left, 4.5f);
}

TEST_F(Planes, OverlaysAreBlendedInOrderOfCreationAlsoAfterAReset) {
  // The third plane is not an overlay. If it were drawn, being the newest, it would cover the
  // corner with red.
  const Ref<D3DPlane> lower = Corners(), upper = Corners(true), other = Corners();
  lower->flags |= D3DPlane::overlay;
  upper->flags |= D3DPlane::overlay;
  upper->SetAlpha(64);
  for (int round = 0; round < 2; ++round) {
    ClearScreen();
    D3DPlane::DrawOverlays();
    // Green at alpha 64 over red leaves 255 - 64 = 191, or 0xBF, of red and 0x40 of green. The
    // opposite order would give plain red.
    EXPECT_TRUE(PixelIs(CaptureScreen(), {0, 0}, 0xFFBF4000)) << round;
    LoseAndResetDevice();
  }
}

TEST_F(Planes, CallbacksMayMakeAndDestroyPlanes) {
  std::string order;
  Ref<D3DPlane> first, doomed, failing, late;
  const auto make = [&](char name, std::function<bool()> work) {
    Ref<D3DPlane> plane = MakeRef<D3DPlane>();
    plane->update_callback = [&order, name, work](D3DPlane&, double) {
      order += name;
      return work();
    };
    return plane;
  };
  first = make('a', [&] {
    // Releases the plane whose callback is running, and the next one before its turn.
    first = doomed = nullptr;
    late = make('d', [] { return true; });
    return true;
  });
  doomed = make('b', [] { return true; });
  failing = make('c', [] { return false; });

  D3DPlane::UpdateAll(0.1);
  D3DPlane::UpdateAll(0.1);
  // The first pass runs a and c: b is gone, and d, made during the pass, waits for the next one.
  // The second runs c and d, so a callback that fails keeps its plane in the updates.
  EXPECT_EQ(order, "accd");
  EXPECT_THAT(folder.log(), HasSubstr("D3DPlane::Update: E_FAIL \"no name\""));
}

TEST_F(Planes, FailuresAreLoggedAndLeaveAnEmptyPlane) {
  const auto [plane, result] = D3D_LoadPlane("none.png");
  EXPECT_EQ(result, Result::Fail);
  EXPECT_EQ(plane->Draw(), Result::InvalidCall);
  EXPECT_EQ(plane->CreateVB(gfx::Primitive::Triangles, std::array<gfx::WorldVertex, 3>{}), Result::InvalidArgument);
  EXPECT_THAT(folder.log(), HasSubstr("D3DPlane::LoadTexture: E_FAIL \"none.png\""));
  EXPECT_THAT(folder.log(), HasSubstr("D3DPlane::CreateVB: invalid fvf format."));
  EXPECT_EQ(plane->ReuseTexture(nullptr), Result::InvalidArgument);

  // A surface must exist first, or its absence after the failed load would prove nothing.
  ASSERT_EQ(plane->LoadSurface("bmp\\corners.png", gfx::Format::Unknown, Pool::SystemMemory), Result::Ok);
  EXPECT_EQ(plane->LoadSurface("none.png", gfx::Format::Unknown, Pool::SystemMemory), Result::Fail);
  EXPECT_FALSE(plane->Surface());
}

TEST_F(Planes, ASurfaceTakesTheFormatThatItsFileStoresAndDecodesBlocks) {
  folder.write("grey.tga", platform::test::tga_file(Image({4, 4}, 0xFF404040), {.bits = 8}));
  folder.write("blocks.dds", platform::test::dxt_file("DXT5", Image({4, 4}, 0x80404040)));
  const struct {
    const char* file;
    gfx::Format requested, format;
    // A surface keeps luminance as stored, but blocks are decoded to A8R8G8B8, where a texture
    // could have stayed DXT5. The alpha of 0x80 shows that decoding preserves it.
    uint32_t alpha;
  } cases[] = {{"grey.tga", gfx::Format::Unknown, gfx::Format::L8, 0xFF},
               {"grey.tga", gfx::Format::A8R8G8B8, gfx::Format::A8R8G8B8, 0xFF},
               {"blocks.dds", gfx::Format::Unknown, gfx::Format::A8R8G8B8, 0x80}};
  for (const auto& c : cases) {
    const auto [plane, result] = D3D_CreateTexturePlane({1, 1});
    ASSERT_EQ(plane->LoadSurface(c.file, c.requested, Pool::SystemMemory), Result::Ok) << c.file;
    EXPECT_EQ(plane->Surface()->description().format, c.format) << c.file;
    EXPECT_EQ(argb::alpha(plane->Surface()->read().at(1, 1)), c.alpha) << c.file;
  }
  EXPECT_EQ(D3D_LoadPlane("grey.tga", PlaneKind::Surface).object->Surface()->read().at(1, 1), 0xFF404040);
}

}  // namespace
