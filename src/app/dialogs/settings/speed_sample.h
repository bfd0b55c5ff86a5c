#pragma once

#include <string>

/// A line of text that writes itself, over and over, as the message window would.
class SpeedSample {
 public:
  /// Lets time pass, and answers what shows then. `delay` is the seconds for each character; 0 shows all at once.
  std::string Advance(double seconds, double delay);

 private:
  size_t shown_ = 0;  ///< Characters.
  double waited_ = 0;
};
