#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

/// Shared objects that know their own pointer while they are being built, and so can enter themselves into lists.
///
///     class unit_t : public pre_shared::has_shared_from_this<unit_t> {
///       unit_t(const std::shared_ptr<unit_t>& self, int id) : has_shared_from_this(self) { ... }
///     };
///     const auto unit = pre_shared::make<unit_t>(7);
namespace velmo::pre_shared {

/// Room for an object, in one allocation with its reference counts.
template <class T>
struct storage_t {
  storage_t() {}
  ~storage_t() {
    if (constructed) std::launder(address())->~T();
  }

  T* address() { return reinterpret_cast<T*>(bytes); }

  alignas(T) std::byte bytes[sizeof(T)];
  bool constructed = false;
};

/// Passes the object's own pointer in front of the arguments. If the constructor throws, weak copies of it expire.
/// The pointer converts to one of a virtual base only once the constructor's body has begun.
template <class T, class... Arguments>
std::shared_ptr<T> make(Arguments&&... arguments) {
  const auto storage = std::make_shared<storage_t<T>>();
  const std::shared_ptr<T> self(storage, storage->address());
  new (storage->bytes) T(self, std::forward<Arguments>(arguments)...);
  storage->constructed = true;
  return self;
}

template <class T>
class has_shared_from_this {
 public:
  /// Throws `std::bad_weak_ptr` when nobody owns the object, as in its destructor.
  template <class Derived = T>
  std::shared_ptr<Derived> shared_from_this() const {
    return std::static_pointer_cast<Derived>(std::shared_ptr<T>(self_));
  }

  const std::weak_ptr<T>& weak_from_this() const { return self_; }

 protected:
  explicit has_shared_from_this(std::weak_ptr<T> self) : self_(std::move(self)) {}
  has_shared_from_this(const has_shared_from_this&) = delete;
  has_shared_from_this& operator=(const has_shared_from_this&) = delete;

 private:
  std::weak_ptr<T> self_;
};

}  // namespace velmo::pre_shared
