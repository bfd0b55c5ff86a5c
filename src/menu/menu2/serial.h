#pragma once

#include <cstdint>

namespace menu2 {

/// Numbers widgets and appearances in the order of their making, from 1. The count starts over once all are gone.
class CSerial {
 public:
  CSerial() { ++live_count_; }
  ~CSerial() {
    if (--live_count_ == 0) last_number_ = 0;
  }
  CSerial(const CSerial&) = delete;
  CSerial& operator=(const CSerial&) = delete;

  uint32_t Number() const { return number_; }

 private:
  static inline int live_count_ = 0;
  static inline uint32_t last_number_ = 0;

  uint32_t number_ = ++last_number_;
};

/// The successor of a count in which 0 stands for "none".
constexpr uint32_t NextNonZero(uint32_t count) { return count == UINT32_MAX ? 1 : count + 1; }

}  // namespace menu2
