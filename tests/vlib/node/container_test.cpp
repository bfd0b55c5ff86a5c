/*
 * Walks the node containers and checks the order of visits as a string of one-letter names. The
 * fixture's add gives each item to a holder that keeps it alive and then to a container, so an
 * item can end by suicide while a container still lists it. The list, tree and weak list go
 * through the same add and walk, mostly while they are being changed. The fader is driven step by
 * step and has to leave its holder when done.
 */
#include <gmock/gmock.h>

#include "vlib/node/fader.h"
#include "vlib/node/tree.h"
#include "vlib/node/weak_list.h"

namespace velmo {
namespace {

// Its address is a template argument of item_t, which calls for a variable with static storage.
uint32_t master_counter = 0;

struct item_t : tree::simplex::node_t<item_t, &master_counter>, suicidable_t {
  char name = 0;
};

using item_ptr = std::shared_ptr<item_t>;

class NodeList : public testing::Test {
 protected:
  item_ptr add(auto& container, char name, int32_t order = 0) {
    const auto item = std::make_shared<item_t>();
    item->name = name;
    item->set_order(order);
    holder.adopt(item);
    container.add(item);
    return item;
  }

  // Runs the action before it notes the name, so an item that changes the container during its own
  // visit still appears in the result.
  std::string walk(
      auto& container, const std::function<void(item_t&)>& act = [](item_t&) {}) {
    std::string names;
    container.for_each([&](const item_ptr& item) {
      act(*item);
      names += item->name;
    });
    return names;
  }

  suicidable_holder_t holder;
  linear::simplex::container_t<item_t> list;
};

TEST_F(NodeList, SortsStablyAndFollowsChangesOfOrder) {
  const auto a = add(list, 'a', 1);
  add(list, 'b', 1);
  add(list, 'c', -1);
  // c has the lowest order; a and b are equal and keep the order in which they were added.
  EXPECT_EQ(walk(list), "cab");
  // The next walk puts a behind b without a being added again.
  a->set_order(2);
  EXPECT_EQ(walk(list), "cba");
  list.remove(a.get());
  EXPECT_EQ(walk(list), "cb");
}

TEST_F(NodeList, AVisitorMayAddEndAndWalk) {
  add(list, 'a');
  add(list, 'b');
  const auto replace_a = [&](item_t& item) {
    if (item.name != 'a') return;
    item.suicide();
    add(list, 'n', -1);
    // A walk inside the walk sees the same items as the outer one: a, though it has ended, and not
    // yet n.
    EXPECT_EQ(walk(list), "ab");
  };
  EXPECT_EQ(walk(list, replace_a), "ab");
  // n now comes before b, but clearing at n stops the walk before it reaches b.
  EXPECT_EQ(walk(list, [&](item_t&) { list.clear(); }), "n");
  EXPECT_EQ(walk(list), "");
}

TEST_F(NodeList, RecoversFromAnException) {
  add(list, 'a');
  EXPECT_ANY_THROW(walk(list, [](item_t&) { throw 1; }));
  add(list, 'b');
  // If the failed walk still counted as under way, b would stay out of sight like n above.
  EXPECT_EQ(walk(list), "ab");
}

TEST_F(NodeList, TreesWalkBothWaysAndInBands) {
  tree::simplex::container_t<item_t> tree;
  const auto a = add(tree, 'A', 0);
  add(a->children(), 'x', 5);
  add(a->children(), 'y', 9);
  add(tree, 'B', 6);
  add(add(tree, 'C', 7)->children(), 'z', 5);
  // Parents come before their children, and siblings go by order; z at 5 stays under C at 7 and
  // does not move ahead of B.
  EXPECT_EQ(walk(tree), "AxyBCz");

  std::string names;
  tree.for_each_reverse([&](const item_ptr& item) { names += item->name; });
  EXPECT_EQ(names, "zCByxA");

  // Both ends of the band count: x at 5 and B at 6 are reported. A at 0 is not, yet it supplies
  // the start of x's path. Nothing under C at 7 appears, not even z at 5.
  std::vector<std::string> paths;
  tree.for_each_in(
      {5, 6}, std::string(), [](const item_ptr& item, const std::string& outer) { return outer + item->name; },
      [&](const item_ptr&, const std::string& path) { paths.push_back(path); });
  EXPECT_THAT(paths, testing::ElementsAre("Ax", "B"));
}

TEST_F(NodeList, AWeakListGrowsUnderItsWalkAndCompactsLate) {
  weak_list_t<item_t> weak;
  add(weak, 'a');
  // Unlike the list, this walk also reaches an item added while it runs.
  EXPECT_EQ(walk(weak,
                 [&](item_t& item) {
                   if (item.name == 'a') add(weak, 'b');
                 }),
            "ab");

  // The 31 ended items are not enough for the walk to clear them out. One more makes 34 entries
  // with 2 alive, which a hold still protects; the first walk without a hold then shrinks them to
  // 2.
  for (int i = 0; i < 31; ++i) add(weak, '-')->suicide();
  walk(weak);
  add(weak, '-')->suicide();
  {
    const auto hold = weak.hold();
    walk(weak);
  }
  EXPECT_EQ(weak.entries().size(), 34);
  EXPECT_EQ(walk(weak), "ab");
  EXPECT_EQ(weak.entries().size(), 2);
}

TEST(Fader, MovesInRunningTimeAndEndsItself) {
  std::vector<double> values;
  suicidable_holder_t holder;
  const auto fader = std::make_shared<core::fader_t<double>>(1.0, 8.0, 0.0, [&](double v) { values.push_back(v); });
  holder.adopt(fader);
  const core::step_input_t step{.advance_dt = 0.25, .running = true};
  fader->advance(step);
  // Without running set, time does not count, so this step adds no value.
  fader->advance({.dt = 1});
  fader->fade_to(10, 0.5);
  for (int i = 0; i < 3; ++i) fader->advance(step);
  // The fader starts at 8, and a quarter of the way to 0 is 6. The new fade runs from there to 10
  // in half a second, so its steps give 8 and 10, and the third adds nothing.
  EXPECT_THAT(values, testing::ElementsAre(8, 6, 8, 10));
  EXPECT_EQ(holder.size(), 0);
}

}  // namespace
}  // namespace velmo
