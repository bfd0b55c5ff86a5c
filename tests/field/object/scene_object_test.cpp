/*
 * Checks a single scene object's angles, directions, parameters and size, and then the global
 * object list with its lookup by tag. FindObject remembers its last result, so what it returns
 * depends on the calls before it as well as on the list. The fixture empties the list after each
 * test that fills it.
 */
#include "field/object/scene_object.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using tessar::CObject;

constexpr float degree = std::numbers::pi_v<float> / 180;

class SceneObjects : public testing::Test {
 protected:
  ~SceneObjects() override { tessar::ClearSceneObjects(); }

  static std::shared_ptr<CObject> Add(int32_t tag) {
    auto object = std::make_shared<CObject>();
    object->tag = tag;
    tessar::SceneObjectList.push_back(object);
    return object;
  }
};

TEST(SceneObject, TheNearestDirectionOfAYaw) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const struct {
    float yaw;
    int32_t dir;
  } cases[] = {{22.4f * degree, 0}, {23 * degree, 1},  {22.5f * degree, 1}, {-10 * degree, 0}, {350 * degree, 0},
               {270 * degree, 6},   {-90 * degree, 6}, {3690 * degree, 2},  {nan, 0},          {infinity, 0},
               {-infinity, 0}};
  for (const auto& c : cases) {
    CObject object;
    // Each of the eight directions covers 45 degrees centred on its own angle, so 22.5 is the
    // first yaw to count as 1. Whole turns fall away: 3690 is ten turns and 90 degrees, which is
    // direction 2. A yaw that is not finite gives 0.
    object.SetYaw(c.yaw);
    EXPECT_EQ(object.GetDirID(), c.dir) << c.yaw / degree;
  }
  CObject far;
  far.SetYaw(1e30f);  // Whole turns are not counted off one by one.
  EXPECT_THAT(far.GetDirID(), testing::AllOf(testing::Ge(0), testing::Le(7)));
}

TEST(SceneObject, DirectionsCountRoundFromNorth) {
  const struct {
    int32_t set, got;
  } cases[] = {{2, 2}, {9, 1}, {-1, 7}, {-9, 7}, {std::numeric_limits<int32_t>::min(), 0}};
  for (const auto& c : cases) {
    CObject object;
    // The number is taken modulo 8 and kept positive: -9 leaves -1, which becomes 7. The smallest
    // integer divides evenly and gives 0, though it cannot be negated without overflow.
    object.SetDirID(c.set);
    EXPECT_EQ(object.GetDirID(), c.got) << c.set;
  }
}

TEST(SceneObject, TheAngleIsSetAsYawPitchRollAndKeptAsPitchYawRoll) {
  CObject object;
  object.SetCenter(1, 2, 3);
  object.SetAngle(0.5f, 0.25f, 0.125f);
  EXPECT_EQ(object.GetAngle(), (math::Vector3{0.25f, 0.5f, 0.125f}));
  EXPECT_EQ(object.GetYaw(), 0.5f);
  object.SetCenter(4, 5, 6);
  EXPECT_EQ(object.GetAngle().x, 0.25f);
}

TEST(SceneObject, ParametersGrowWithZerosAndIgnoreStrayIndices) {
  CObject object;
  object.SetParam(3, 7);
  EXPECT_THAT(object.params, testing::ElementsAre(0, 0, 0, 7));
  EXPECT_EQ(object.GetParam(5), 0);
  EXPECT_EQ(object.GetParam(-1), 0);
  object.SetParam(-1, 9);
  // Growing the list to this index would take billions of entries, so the call has to be refused
  // and the size stays 4.
  object.SetParam(std::numeric_limits<int32_t>::max(), 9);
  EXPECT_EQ(object.params.size(), 4u);
}

TEST_F(SceneObjects, TheLookupTakesTheFirstOfATagAndRemembersIt) {
  const auto first = Add(5);
  Add(5);
  EXPECT_EQ(tessar::FindObject(5), first.get());
  const auto newer = std::make_shared<CObject>();
  newer->tag = 5;
  tessar::SceneObjectList.insert(tessar::SceneObjectList.begin(), newer);
  // The remembered object still wins here, while FindObjectHandle goes by the list and finds the
  // newer one in front.
  EXPECT_EQ(tessar::FindObject(5), first.get());
  EXPECT_EQ(tessar::FindObjectHandle(5), newer);
  // The failed search replaces what was remembered, so the next search for 5 goes through the list
  // again.
  EXPECT_EQ(tessar::FindObject(6), nullptr);
  EXPECT_EQ(tessar::FindObject(5), newer.get());
}

TEST_F(SceneObjects, AnObjectThatGoesIsForgottenByTheLookup) {
  Add(3);
  // This lookup fills the memory. The list is the object's only owner, so a memory kept beyond the
  // clearing would point at a destroyed object.
  ASSERT_NE(tessar::FindObject(3), nullptr);
  tessar::ClearSceneObjects();
  EXPECT_EQ(tessar::FindObject(3), nullptr);
}

TEST_F(SceneObjects, FlaggedObjectsLeaveAndTheRestKeepTheirOrder) {
  for (int32_t tag : {1, 2, 3, 4}) Add(tag);
  tessar::SceneObjectList[1]->flags |= CObject::removed_flag;
  tessar::SceneObjectList[3]->flags |= CObject::removed_flag;
  EXPECT_EQ(tessar::RemoveFlaggedObjects(), 2);
  ASSERT_EQ(tessar::SceneObjectList.size(), 2u);
  EXPECT_EQ(tessar::SceneObjectList[0]->tag, 1);
  EXPECT_EQ(tessar::SceneObjectList[1]->tag, 3);
}

TEST(SceneObject, TheSizeCountsTheScaleFactorAndTheLift) {
  CObject object;
  object.shadowSize = 2;
  object.height = 8;
  object.scaleFactor = 1.5f;
  object.lift = 1;
  // The scale factor applies to width and height but not to the lift: 2 * 1.5 = 3 and 8 * 1.5 + 1
  // = 13.
  EXPECT_EQ(object.GetSize(), (math::Vector3{3, 13, 0}));
}

}  // namespace
