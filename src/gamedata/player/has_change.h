#pragma once

#include <exception>
#include <utility>

namespace velmo {

/// Gathers changes, so that what derives from them is computed once, at the end of the outermost scope.
///
///     const change_scope_t scope(*this);
///     items_.push_back(id);
///     mark_changed();
class has_change_t {
 protected:
  class change_scope_t {
   public:
    explicit change_scope_t(has_change_t& object) : object_(object) { ++object_.change_depth_; }
    /// Also when the scope is left by an exception. A recomputation that fails is tried again by the next scope; while
    /// another exception is on its way, its own is dropped, as a second one would end the program.
    ~change_scope_t() noexcept(false) {
      if (--object_.change_depth_ != 0 || !std::exchange(object_.changed_, false)) return;
      try {
        object_.on_change();
      } catch (...) {
        object_.changed_ = true;
        if (std::uncaught_exceptions() == unwinding_) throw;
      }
    }
    change_scope_t(const change_scope_t&) = delete;
    change_scope_t& operator=(const change_scope_t&) = delete;

   private:
    has_change_t& object_;
    const int unwinding_ = std::uncaught_exceptions();  ///< Exceptions already on their way at the start.
  };

  ~has_change_t() = default;

  void mark_changed() { changed_ = true; }

 private:
  virtual void on_change() = 0;

  int change_depth_ = 0;
  bool changed_ = true;  ///< Nothing has been computed for a new object.
};

}  // namespace velmo
