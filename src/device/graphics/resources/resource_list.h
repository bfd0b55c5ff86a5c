#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "base/object/ref.h"
#include "device/graphics/resources/resource_lock.h"
#include "platform/result.h"

/// The living resources of one kind, oldest first. It holds no references: each resource adds itself when it is made
/// and removes itself when it is destroyed. Every operation takes `ResourceLock`, and what a walk calls may make or
/// destroy resources.
template <class T>
class ResourceList {
 public:
  using Place = uint64_t;

  /// A list is never destroyed, because global holders release their resources at exit.
  static ResourceList& Make() { return *new ResourceList; }

  Place Add(T& resource) {
    const velmo::scoped_lock_t lock(ResourceLock);
    resources_.emplace(++added_, &resource);
    return added_;
  }

  void Remove(Place place) {
    const velmo::scoped_lock_t lock(ResourceLock);
    resources_.erase(place);
  }

  size_t Size() const {
    const velmo::scoped_lock_t lock(ResourceLock);
    return resources_.size();
  }

  /// The first resource that `matches`, which only looks.
  template <class Predicate>
  Ref<T> Find(Predicate matches) const {
    const velmo::scoped_lock_t lock(ResourceLock);
    for (const auto& [place, resource] : resources_) {
      if (matches(std::as_const(*resource)) && resource->TryAddRef()) return Ref<T>::Adopt(resource);
    }
    return nullptr;
  }

  template <class Operation>
  platform::Result UntilFailure(Operation operation) {
    const velmo::scoped_lock_t lock(ResourceLock);
    for (auto next = resources_.begin(); next != resources_.end();) {
      const auto [place, resource] = *next;
      if (resource->TryAddRef()) {
        const platform::Result result = std::invoke(operation, *Ref<T>::Adopt(resource));
        if (failed(result)) return result;
      }
      next = resources_.upper_bound(place);
    }
    return platform::Result::Ok;
  }

  template <class Operation>
  void ForEach(Operation operation) {
    UntilFailure([&](T& resource) {
      std::invoke(operation, resource);
      return platform::Result::Ok;
    });
  }

  /// Empties every resource and forgets it.
  void Abandon() {
    const velmo::scoped_lock_t lock(ResourceLock);
    ForEach(&T::Clear);
    resources_.clear();
  }

 private:
  ResourceList() = default;

  std::map<Place, T*> resources_;
  Place added_ = 0;
};
