#pragma once

/// Makes a confirm repeat for as long as its key or button is held.
class HeldConfirm {
 public:
  void OnConfirm();
  void Stop();

  /// Once a frame, after any `OnConfirm`. True when the confirm is due again.
  bool Advance(double step);

 private:
  bool holding_ = false;
  bool just_confirmed_ = false;
  double timer_ = 0;  ///< Seconds until the next repeat.
};
