#include "menu/menu2/widget/advancable.h"

namespace menu2 {

CAdvancable::CAdvancable() { GetAdvancables().Add(this); }

CAdvancable::~CAdvancable() { GetAdvancables().Remove(this); }

void CAdvancables::AdvanceAll(double step) {
  Traverse(Walk::FrontToBack, [&](CAdvancable& item) { item.Advance(step); });
}

CAdvancables& GetAdvancables() {
  // Never destroyed: a global may hold an advancable to the very end.
  static CAdvancables& list = *new CAdvancables;
  return list;
}

}  // namespace menu2
