/*
 * Checks that a price is its base times the percentage set for its kind, at least 1.
 */
#include <gmock/gmock.h>

#include <limits>

#include "camp/shop/shop.h"
#include "script/variables/variables.h"

namespace {

TEST(ShopPrices, ScaleByTheRateOfTheKindAndNeverFallToZero) {
  SetVar("EquipmentRate", 50);
  SetVar("SupplyRate", 0);
  SetVar("GoodsRate", 250);
  // Half of 1 rounds down to 0 and is raised to 1. A rate of 0 leaves the base price, so 20 stays
  // 20.
  const struct {
    int32_t base, kind, price;
  } cases[] = {{120, 1, 60}, {1, 1, 1}, {0, 1, 1}, {20, 3, 20}, {50, 4, 125}, {50, 2, 125}, {-30, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(CampMenu_ItemPrice(c.base, c.kind), c.price) << c.base << " " << c.kind;

  // A script's rate cannot wrap the product round to a small price.
  SetVar("GoodsRate", std::numeric_limits<int32_t>::max());
  EXPECT_EQ(CampMenu_ItemPrice(std::numeric_limits<int32_t>::max(), 4), std::numeric_limits<int32_t>::max());
}

}  // namespace
