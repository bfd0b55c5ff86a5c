/*
 * Fires one-shot effects at marks and grid cells and reads back where their labels appear, then
 * checks the lookups that turn elements and conditions into effect kinds. The fixture lays an open
 * grid and writes a small singly table of its own, place_marks_t supplies marks without units, and
 * Labels steps the effects and collects the positions. Grid and table outlive a single test, so
 * the destructor clears both.
 */
#include "battle/staging/immediate/immediate_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/grid/test_grid.h"
#include "battle/staging/immediate/singly_table.h"
#include "effect/particle/billboard.h"
#include "effect/support/effect_test.h"
#include "gamedata/support/tables.h"

namespace {

using namespace velmo::battle;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t miss = 33;
constexpr int32_t revival = 13;

/// Marks every point with the miss pop-up, whose first label stands where the kind was fired.
class ImmediateEffects : public EffectTest {
 protected:
  ImmediateEffects() {
    // Of the two rows for miss written below, the second must lose to the first; kinds left out,
    // such as 1, have no row at all.
    LayOpenGrid(4, 4);
    WriteRecords<singly_rec_t>(folder, "btSingly",
                               {{revival, 0, 3}, {miss, 1, 1}, {miss, 0.5f, 2}, {40, nan, 2.5f}, {201, 0.5f, 1.5f}});
  }
  ~ImmediateEffects() override {
    unload_singly_table();
    velmo::grid::grid_state() = {};
  }

  static std::vector<math::Vector3> Labels() {
    RunEffects(0.01);
    std::vector<math::Vector3> points;
    for (const CBillboard* label : ParticlesIn(Slot::Label)) {
      // Labels whose time is still negative have not started and are left out, so an effect is
      // represented by what has already begun.
      if (label->time >= 0) points.push_back(label->init.pos);
    }
    return points;
  }
};

class place_marks_t final : public marker_t {
 public:
  explicit place_marks_t(std::vector<math::Vector3> points) {
    for (const math::Vector3& point : points) marks_.push_back(mark_t::at_place(point));
  }
  bool empty() override { return marks_.empty(); }
  int size() override { return static_cast<int>(marks_.size()); }
  const mark_t* front() override { return marks_.data(); }
  const mark_t* begin() override { return marks_.data(); }
  // Both ends point into marks_, which is filled in the constructor and not changed afterwards, so
  // they stay valid as long as the marker does.
  const mark_t* end() override { return marks_.data() + marks_.size(); }
  void for_each(const mark_visitor_t& visit) override {
    for (const mark_t& mark : marks_) visit(mark);
  }

 private:
  std::vector<mark_t> marks_;
};

TEST_F(ImmediateEffects, OnPlacesEachMarkShowsItALittleAboveItsPoint) {
  place_marks_t marks({{1, 2, 3}, {-4, 0, 6}});
  install_effect({miss, 0}, marks, false);
  std::vector<math::Vector3> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  // The particle list keeps no order of its own once earlier effects have left places in it.
  std::ranges::sort(labels, std::greater{}, &math::Vector3::x);
  // The lift is 0.01: the mark at height 2 shows at 2.01 and the one at height 0 shows at 0.01.
  EXPECT_EQ(labels[0], (math::Vector3{1, 2.01f, 3}));
  EXPECT_EQ(labels[1], (math::Vector3{-4, 0.01f, 6}));
}

TEST_F(ImmediateEffects, OnUnitsPlaceMarksArePassedOver) {
  place_marks_t marks({{1, 2, 3}});
  // The last argument asks for units. Marks made by at_place have none, so nothing is fired.
  install_effect({miss, 0}, marks, true);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(ImmediateEffects, KindsOutsideTheTableOrWithoutARowShowNothing) {
  place_marks_t marks({{0, 0, 0}});
  // The value -1 lies below the table and immediate_kind_count + 201 above it, while 1 has no row.
  // The count covers the whole list, so an effect left by an earlier kind would fail the later
  // ones too.
  for (const int32_t kind : {0, -1, 43, immediate_kind_count + 201, 1}) {
    install_effect({kind, 0}, marks, false);
    EXPECT_EQ(LiveEffectCount(), 0) << kind;
  }
  // A kind with a row does show at the same marks, so the zeros above are not owed to the marker.
  install_effect({revival, 0}, marks, false);
  EXPECT_GT(LiveEffectCount(), 0);
}

TEST_F(ImmediateEffects, AtACellTheKindShowsOnItsGround) {
  fire_effect_at_cell({miss, 0}, 1, 2);
  // Column 9 lies outside the 4 by 4 grid; the effect is still fired, but with NaN for its height.
  fire_effect_at_cell({miss, 0}, 9, 0);
  std::vector<math::Vector3> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  // The sort looks at x alone, because a NaN height would break the ordering.
  std::ranges::sort(labels, std::less{}, &math::Vector3::x);
  // Cells are 5 units wide and z runs negative, so the middle of cell 1, 2 is 1.5 * 5 = 7.5 and
  // -2.5 * 5 = -12.5.
  EXPECT_EQ(labels[0], (math::Vector3{7.5f, 0.01f, -12.5f}));
  EXPECT_TRUE(std::isnan(labels[1].y)) << "no ground outside the grid";
}

TEST_F(ImmediateEffects, TheFirstRowOfAKindCounts) {
  const singly_rec_t* rec = find_singly(miss);
  ASSERT_NE(rec, nullptr);
  // A match with the second row would give 0.5 instead.
  EXPECT_EQ(rec->height, 1);
  EXPECT_EQ(find_singly(202), nullptr);
  EXPECT_EQ(find_singly(201)->scale, 1.5f) << "the attendants' rows";
}

TEST(ImmediateKinds, ElementsHaveTheirColours) {
  // Elements 2 to 5 map to 7 minus the element, so 2 gives 5 and 5 gives 2; 1 stays 1, and the
  // other values tried give 0. Both functions share the argument and differ in the kind, 2 or 3.
  const struct {
    int32_t element, arg;
  } cases[] = {{1, 1}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {0, 0}, {6, 0}, {9, 0}, {-1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(element_effect_ref(c.element), (effect_ref_t{2, c.arg})) << c.element;
    EXPECT_EQ(element_effect_ref3(c.element), (effect_ref_t{3, c.arg})) << c.element;
  }
}

TEST(ImmediateKinds, ConditionsShowTheirVisuals) {
  // The high digits count too: 0x01000001 ends like 0x11000001 but has no visual. Conditions may
  // share one, as 0x11000008 and 0x11000009 share 24, and 0 stands for none.
  const struct {
    int32_t condition, kind;
  } cases[] = {{0x11000001, 17},
               {0x11000007, 23},
               {0x11000008, 24},
               {0x11000009, 24},
               {0x1100000A, 25},
               {0x1100000B, 0},
               {0x1100000C, 26},
               {0x11000010, 30},
               {0x11000011, 0},
               {0x1100010B, 42},
               {0x1100010C, 41},
               {0x01000001, 0},
               {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(condition_effect_code(c.condition), c.kind) << std::hex << c.condition;
}

}  // namespace
