/*
 * Checks the generator's exact words, the limits of the draws made from them, and the bags, which
 * deal a fixed share of hits instead of rolling afresh each time. Most bag checks add up results
 * over whole bags, often of 200 draws, so their sums are exact whatever the seed.
 */
#include "vlib/random/random.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/virtual_clock.h"
#include "vlib/random/choice_bags.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle_bag.h"

namespace velmo {
namespace {

template <class Draw>
int sum_of(int draws, Draw draw) {
  int sum = 0;
  while (draws-- > 0) sum += draw();
  return sum;
}

TEST(Random, GivesMarsagliasSequence) {
  random_t random(123456789, 362436069, 521288629, 88675123);
  for (const uint32_t word : {3701687786u, 458299110u, 2500872618u}) EXPECT_EQ(random.next(), word);
}

TEST(Random, TheHostsSeedRepeatsARun) {
  const auto first_draws = [] {
    platform::VirtualClock clock(5);
    const platform::ClockInUse use(clock);
    return std::vector{random_t().next(), random_t().next()};
  };
  EXPECT_EQ(first_draws(), first_draws());
  EXPECT_NE(first_draws()[0], first_draws()[1]);
}

TEST(Random, OnlyTheClosedDrawsReachOne) {
  // With x at 0 the first step is w ^ (w >> 19): 0xFFFFE000 ^ 0x1FFF sets all 32 bits.
  const random_t all_ones(0, 0xFFFFFFFF, 0, 0xFFFFE000);  // Its first step gives 0xFFFFFFFF.
  shared_random() = all_ones;
  EXPECT_EQ(RandFloatClosed(), 1);
  shared_random() = all_ones;
  EXPECT_EQ(RandFloat(), std::nextafter(1.0f, 0.0f));
  shared_random() = all_ones;
  EXPECT_EQ(RandRange(5, 5), 5);
  // The bounds may come in either order and the higher is left out, so the largest draw is 6.
  EXPECT_EQ(RandRange(7, 3), 6);
  // The second step gives 0xFFFFE7F8.
  EXPECT_EQ(random_t(all_ones).next52(), 0x1p52 - 1 - 0x60);
  // The shortfall comes from the second word: its upper 26 bits are 0x3FFFF9F, 0x60 below
  // 0x3FFFFFF.
  EXPECT_EQ(random_t(all_ones).next53(), 0x1p53 - 1 - 0x60);
}

TEST(ShuffleBag, DealsItsShareInEveryBag) {
  // A chance between 0 and 1 keeps at least one hit and one miss: 0.001 × 200 is only 0.2 but
  // deals 1.
  const struct {
    double probability;
    int hits;
  } cases[] = {{0.25, 50}, {0.5, 100}, {0.8, 160}, {0.001, 1}, {0.999, 199}, {1.5, 200}, {0, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    shuffle_bag_t bag(c.probability);
    for (int round = 0; round < 2; ++round) EXPECT_EQ(sum_of(200, [&] { return bag.pop(); }), c.hits) << c.probability;
  }
}

TEST(ShuffleBag, IsFairOverShortRuns) {
  shuffle_bag_t bag(0.1, random_t(1));
  for (int run = 0; run < 10; ++run) EXPECT_NEAR(sum_of(20, [&] { return bag.pop(); }), 2, 1);
}

TEST(ProbabilityBags, KeepsABagForEachThousandth) {
  probability_bags_t bags;
  int rare = 0;
  const int common = sum_of(200, [&] {
    rare += bags.test(0.1) + bags.test(0.0004);
    return bags.test(0.6001);
  });
  // 0.1 deals 20 hits in 200, while 0.0004 rounds to no thousandths and deals none.
  EXPECT_EQ(rare, 20);
  EXPECT_EQ(common, 120);
}

TEST(ChoiceBags, DealsByWeight) {
  choice_bags_t bags(-1);
  bags.add(5, 0);
  EXPECT_EQ(bags.choose(), -1);
  bags.add(1, 1);
  EXPECT_EQ(bags.choose(), 1);
  bags.add(0, 3);
  EXPECT_EQ(sum_of(200, [&] { return bags.choose(); }), 50);
  // Leaves a bag partly dealt. The exact sum below needs add to start a new one: 1 × 1 + 3 × 0 +
  // 296 × 10 = 2961.
  bags.choose();
  bags.add(10, 296);
  EXPECT_EQ(sum_of(300, [&] { return bags.choose(); }), 2961);
}

TEST(ChoiceBags, WeightsBeyondTheLargestBagKeepTheirProportions) {
  choice_bags_t bags;
  // The weights add up to 3221225471, more than an int32_t holds.
  bags.add(1, INT32_MAX);
  bags.add(0, INT32_MAX / 2);
  bags.add(1000000, 1);
  // 65536 × 2147483647 / 3221225471 and 65536 × 1073741823 / 3221225471, cut down, and one for the smallest.
  const int ones = sum_of(43690 + 21845 + 1, [&] { return bags.choose(); });
  EXPECT_EQ(ones, 1000000 + 43690);
}

}  // namespace
}  // namespace velmo
