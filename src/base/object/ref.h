#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

/// An object that counts its own holders: processes, textures, fonts, sounds. It is born with its creator's reference
/// and destroys itself when the last one is released. Holders keep it through a `Ref`.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  int RefCount() const { return references_; }
  void AddRef() const { ++references_; }

  /// For lists that hold no reference: fails once another thread has dropped the last one.
  bool TryAddRef() const {
    int count = references_;
    while (count > 0 && !references_.compare_exchange_weak(count, count + 1)) {
    }
    return count > 0;
  }

  /// Returns how many references remain.
  int Release() const {
    const int remaining = --references_;
    if (remaining == 0) Destroy();
    return remaining;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  void Destroy() const;

  mutable std::atomic<int> references_ = 1;
};

/// One reference to a `RefCounted` object, or to none.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  /// Takes a further reference.
  explicit Ref(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }

  /// Takes over a reference that the caller holds, such as that of a new object.
  static Ref Adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(other.Detach()) {}

  template <class Derived>
  requires std::convertible_to<Derived*, T*> Ref(Ref<Derived> other) : object_(other.Detach()) {}

  /// The old object is released last, so its destructor already finds the new one here.
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~Ref() {
    if (object_) Detach()->Release();
  }

  /// Hands the reference to the caller, who must release it.
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const Ref&) const = default;

 private:
  T* object_ = nullptr;
};

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}
