/*
 * Animates a small skinned box through a mesh file written for each test, and checks the pose, the
 * event callbacks and the sounds. One vertex follows the animated frame, so its position tells the
 * pose after an update and a skinning pass. Events that reach the callback are collected as text
 * in the order they fire. The last test moves the skinning to worker threads and reads the
 * vertices once the background scope is left.
 */
#include <gmock/gmock.h>

#include "device/mesh/object.h"
#include "device/mesh/skinning/skinning.h"
#include "device/support/graphics_test.h"
#include "device/support/listener.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/support/near.h"

using platform::Result;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Sound 7 is the file se007.wav that the fixture writes. Sound 8 has no file, which sends its
// event to the callback instead.
constexpr uint32_t step_sound = 7, missing_sound = 8, game_event = 3;
constexpr int step_level = 10000;

/// Takes the frame "leg" from the origin to `end` in one second of 100 ticks.
mesh::AnimationSet Move(std::string name, math::Vector3 end, mesh::Playback playback = mesh::Playback::Loop) {
  mesh::AnimationSet set(std::move(name), 100, {{"leg", {}, {}, {{0, {}}, {100, end}}}});
  set.set_playback(playback);
  return set;
}

/// A box whose first vertex, at (-1, 1, -1), follows the leg.
mesh::Frame Walker() {
  mesh::MeshData body;
  body.mesh = formats::MeshBuilder().add(formats::box({2, 2, 2})).finish();
  // The bone's offset moves the first vertex from (-1, 1, -1) to the origin before the leg's
  // transform applies, so with full weight the skinned vertex lies exactly where the leg is.
  body.skin.emplace(std::vector<mesh::Bone>{{"leg", math::Matrix::translation({1, -1, 1}), {0}, {1}}},
                    body.mesh.vertex_count());
  return {"walker", {}, {body}, {{"leg", {}, {}, {}}}};
}

class MeshAnimation : public testing::Test {
 protected:
  MeshAnimation() {
    ear.write("sound\\se007.wav", Level(step_level, 1));
    // Two sets have names that differ only in case. A search must find the first, which moves, and
    // not the second, which stays at the origin.
    Load({Move("walk", {2, 0, 0}), Move("WALK", {}), Move("jump", {0, 4, 0}, mesh::Playback::Once)},
         {{"walk", {{25, 0, step_sound}, {50, game_event, 1}}}, {"jump", {{10, 0, missing_sound}}}});
  }

  void Load(std::vector<mesh::AnimationSet> sets, const formats::MeshEvents& events = {}) {
    ear.folder.write("walker.x", formats::write_mesh_file({Walker(), std::move(sets)}, events));
    object = D3DObject::Load("walker.x");
    object->SetEventCallback([this](D3DObject&, std::string_view set, const AnimationEvent* event) {
      // A null event marks the end of a set.
      heard.push_back(fmt::format("{} {}", set, event ? std::to_string(event->value) : "end"));
    });
  }

  static D3DMesh& Body(D3DObject& walker) { return *walker.Root().containers.at(0); }
  static math::Vector3 Toe(D3DObject& walker) { return Body(walker).mesh.read<gfx::Attribute::Position>()[0]; }

  math::Vector3 ToeAfter(double seconds) const {
    object->Update(seconds);
    SkinNow(Body(*object));
    return Toe(*object);
  }

  Listener ear;
  HeadlessGraphics graphics{{8, 8}};
  Ref<D3DObject> object;
  std::vector<std::string> heard;
};

TEST_F(MeshAnimation, FiresEveryEventInOrderEvenInALongStep) {
  object->Update(1);
  EXPECT_THAT(heard, ElementsAre()) << "nothing fires before an animation is set";

  object->SetAnimation("Walk", 0.5);
  EXPECT_TRUE(Near(ToeAfter(0.2), {0.4f, 0, 0})) << "the first animation starts without a fade";
  EXPECT_EQ(ear.level(), 0);
  // 1.6 s in all is 0.6 s into the second round, so x is 1.2. The long step passes tick 50, the
  // end, and tick 50 again; the steps at tick 25 are played as sounds and don't reach the
  // callback.
  EXPECT_TRUE(Near(ToeAfter(1.4), {1.2f, 0, 0}));
  EXPECT_EQ(ear.level(), step_level);
  EXPECT_THAT(heard, ElementsAre("walk 1", "walk end", "walk 1"));
}

TEST_F(MeshAnimation, CrossFadesFromTheHeldPoseWithOnlyTheNewEvents) {
  object->SetAnimation("walk");
  object->Update(0.45);
  ASSERT_EQ(object->SetAnimation("jump", 0.4), Result::Ok);
  // Halfway through the fade, half of each pose counts: the walk held at x = 0.9 gives 0.45, and
  // the jump at y = 0.8 gives 0.4. A walk that went on would reach 1.3 and fire its event at 0.5
  // s.
  EXPECT_TRUE(Near(ToeAfter(0.2), {0.45f, 0.4f, 0}));
  EXPECT_TRUE(Near(ToeAfter(0.3), {0, 2, 0}));
  EXPECT_THAT(heard, ElementsAre("jump 8")) << "a sound that is missing goes to the callback";
}

TEST_F(MeshAnimation, HoldsTheLastPoseOfWhatPlaysOnce) {
  object->SetAnimation("walk");
  object->Update(0.4);
  object->SetAnimation("jump", 5);
  EXPECT_TRUE(Near(ToeAfter(0.98), {0, 4, 0}));
  EXPECT_TRUE(Near(ToeAfter(2), {0, 4, 0}));
  EXPECT_THAT(heard, ElementsAre("jump 8", "jump end"));

  Load({Move("walk", {2, 0, 0})});
  object->SetOneShot(true);
  object->SetAnimation(0);
  // Without the one-shot switch this looping set would be back at x = 1.
  EXPECT_TRUE(Near(ToeAfter(1.5), {2, 0, 0}));
}

TEST_F(MeshAnimation, FindsSetsByNameAndKeepsPlayingAfterAFailure) {
  EXPECT_EQ(object->AnimationCount(), 2u);
  object->SetAnimation("JUMP");
  EXPECT_EQ(object->SetAnimation("swim"), Result::Fail);
  EXPECT_EQ(object->SetAnimation(3), Result::InvalidCall);
  EXPECT_EQ(object->CurrentAnimation(), 2u);
  EXPECT_EQ(object->GetAnimationLength("swim"), 1);
  EXPECT_TRUE(Near(ToeAfter(0.5), {0, 2, 0}));
  EXPECT_THAT(ear.folder.log(), HasSubstr("D3DObject::SetAnimation: E_FAIL \"walker.x:swim\""));
  EXPECT_THAT(ear.folder.log(), HasSubstr("\"walker.x:3\""));
}

TEST_F(MeshAnimation, DuplicateMovesByItselfAndOutlivesTheOriginal) {
  object->SetAnimation("walk");
  object->Update(0.1);
  const Ref<D3DObject> original = std::exchange(object, object->Duplicate());
  original->Update(0.3);
  original->Clear();
  // The copy goes on from its own 0.1 s, and 1.1 s is 0.1 s into the next round. It passed an
  // event and an end unheard, so the callback is not copied with the object.
  EXPECT_TRUE(Near(ToeAfter(1), {0.2f, 0, 0}));
  EXPECT_THAT(heard, ElementsAre());

  object->SetAnimation("jump");
  object->SetPosition({0, 0, 5});
  Body(*object).SetAlpha(64);
  EXPECT_TRUE(Near(ToeAfter(0.5), {0, 2, 5}));
  EXPECT_EQ(Body(*object).mesh.read<gfx::Attribute::Diffuse>()[0], 0x40FFFFFFu);
}

TEST_F(MeshAnimation, CallbackMayChangeTheAnimationAndReleaseTheObject) {
  object->SetEventCallback([&](D3DObject& self, std::string_view, const AnimationEvent*) {
    self.SetAnimation("jump");
    // This replaces the function that is still running, and the next line still uses its capture
    // and drops the last reference. Both function and object must therefore be kept alive until
    // the callback has returned.
    self.SetEventCallback({});
    object = nullptr;
  });
  object->SetAnimation("walk");
  object->Update(3);
  EXPECT_EQ(ObjectList.Size(), 0u);
}

TEST_F(MeshAnimation, WorkersSkinTheNewestPoseAndKeepTheirObjectsAlive) {
  std::vector<Ref<D3DObject>> crowd(24);
  for (Ref<D3DObject>& walker : crowd) (walker = object->Duplicate())->SetAnimation("walk");

  for (int round = 1; round <= 30; ++round) {
    {
      // Each walker is queued twice per scope, and the later pose must win: 0.02 s a round moves
      // the toe by 0.04. The vertices are read without a further wait, so leaving the scope has to
      // finish the work.
      const BackgroundSkinning background;
      for (const Ref<D3DObject>& walker : crowd) {
        for (int half = 0; half < 2; ++half) {
          walker->Update(0.01);
          QueueSkinning(*walker, Body(*walker));
        }
      }
      if (round % 7 == 0) Body(*crowd.back()).SetAlpha(round);
      // The walker let go here may still be queued for skinning.
      if (round % 10 == 0) crowd.pop_back();
    }
    for (const Ref<D3DObject>& walker : crowd) ASSERT_TRUE(Near(Toe(*walker), {0.04f * round, 0, 0}));
    if (round % 12 == 0) StopSkinningWorkers();
  }
  EXPECT_EQ(ObjectList.Size(), crowd.size() + 1);
  EXPECT_EQ(SkinningWorkerCount(1), 2);
  EXPECT_EQ(SkinningWorkerCount(16), 8);
}

}  // namespace
