#pragma once

#include <cstdint>
#include <functional>

class ISprite;

/// Every sprite that exists, oldest first. Main thread only.
class SpriteList {
 public:
  /// Keeps its sprite in the list. Assigning one sprite to another leaves each in its own place.
  class Entry {
   public:
    explicit Entry(ISprite& sprite);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) { return *this; }

   private:
    uint64_t place_;
  };

  /// Visits the sprites that exist now. A visit may create sprites, which wait for the next walk, and destroy any.
  static void ForEach(const std::function<void(ISprite&)>& visit);
};
