#pragma once

#include "menu/menu2/widget/base_container.h"

namespace menu2 {

/// Is advanced once in every frame for as long as it lives, after the widgets have had their input.
class CAdvancable {
 public:
  CAdvancable();
  virtual ~CAdvancable();
  CAdvancable(const CAdvancable&) = delete;
  CAdvancable& operator=(const CAdvancable&) = delete;

  /// `step` is in seconds.
  virtual void Advance(double step) = 0;
};

class CAdvancables : public CBaseContainer<CAdvancable, no_operate_t> {
 public:
  /// The newest first.
  void AdvanceAll(double step);
};

CAdvancables& GetAdvancables();

}  // namespace menu2
