/*
 * Lists number popups, together with the miss and level-up popups, all of them CPopup built with
 * different arguments.
 */
#include "effect/battle/basic/popup.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using efEffect::CPopup;

// Stacks one popup for each number kind, 2.4 apart: row 0 stands at y -1, row 1 at 1.4 and row 2
// at 3.8. The number contains all ten digits, so each kind shows its full set.
void every_row() {
  for (int row = 0; row < CPopup::number_kinds; ++row) {
    SpawnEffect<CPopup>(math::Vector3{0, 2.4f * row - 1, 0}, 1234567890, row, false);
  }
}

const Theme popups{"popups",
                   {
                       {"numbers", 0.7, every_row, 22},
                       {"emphasised", 0.7, [] { SpawnEffect<CPopup>(chest, 208, 0, true); }, 22},
                       {"from-afar", 0.7, [] { SpawnEffect<CPopup>(overhead, 64, 1, false); }, 80},
                       {"miss", 1.2, [] { SpawnEffect<CPopup>(chest, CPopup::miss); }, 22},
                       {"level-up", 1.2, [] { SpawnEffect<CPopup>(chest, CPopup::level_up); }, 22},
                   }};

}  // namespace
}  // namespace gallery
