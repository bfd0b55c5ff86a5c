/*
 * Checks who keeps an object alive and when it ends, counting destructor calls through mortal_t.
 * Holders pass objects among themselves and release them in order, and pre_shared::make lets an
 * object share itself from inside its own constructor.
 */
#include <gtest/gtest.h>

#include "vlib/node/drawer.h"
#include "vlib/object/pre_shared.h"
#include "vlib/object/suicidable.h"

namespace velmo {
namespace {

struct mortal_t : suicidable_t {
  explicit mortal_t(std::function<void()> on_end) : on_end(std::move(on_end)) {}
  ~mortal_t() override { on_end(); }

  std::function<void()> on_end;
};

TEST(Suicidable, HoldersHandOverAndReleaseNewestFirst) {
  std::string ended;
  suicidable_holder_t holder;
  suicidable_holder_t former;
  auto moved = std::make_shared<mortal_t>([&] { ended += 'a'; });
  former.adopt(moved);
  holder.adopt(std::move(moved));
  // An object has one holder at a time, so adopting it here took it from the former.
  EXPECT_EQ(former.size(), 0);
  // Ends first as the newest, and its destructor adds another object in the middle of the release.
  // That one ends next, before a, hence ba.
  holder.adopt(std::make_shared<mortal_t>([&] { holder.adopt(std::make_shared<mortal_t>([&] { ended += 'b'; })); }));
  holder.release_all();
  EXPECT_EQ(ended, "ba");
}

using drawers_t = tree::simplex::container_t<drawer::node_t>;

struct sign_t : pre_shared::has_shared_from_this<sign_t>, virtual drawer::node_t, mortal_t {
  sign_t(const std::shared_ptr<sign_t>& self, drawers_t& drawers, int& ends, bool fail)
      : has_shared_from_this(self), mortal_t([&ends] { ++ends; }) {
    drawers.add(shared_from_this());
    // By now the sign is listed and its mortal_t base is complete, so that base's destructor still
    // counts an end, and the list must forget the half-built sign.
    if (fail) throw std::runtime_error("failed");
  }

  void draw(const graphic::view_t&) override {}
};

TEST(PreShared, AnObjectListsItselfWhileItIsBuilt) {
  drawers_t drawers;
  int ends = 0;
  EXPECT_ANY_THROW(pre_shared::make<sign_t>(drawers, ends, true));
  auto sign = pre_shared::make<sign_t>(drawers, ends, false);
  int listed = 0;
  drawers.for_each([&](const auto&) { ++listed; });
  EXPECT_EQ(listed, 1);
  sign.reset();
  // One end from the failed construction and one from the reset.
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace velmo
