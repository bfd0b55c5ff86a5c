#pragma once

#include <memory>
#include <vector>

namespace velmo {

class suicidable_holder_t;

/// An object that decides by itself when it is over, such as a timer or an effect. A holder owns it until then.
class suicidable_t {
 public:
  suicidable_t() = default;
  suicidable_t(const suicidable_t&) = delete;
  suicidable_t& operator=(const suicidable_t&) = delete;
  virtual ~suicidable_t() = default;

  /// Leaves the holder, if there is one. That destroys the object unless someone else holds it, as a walk does.
  void suicide();

 private:
  friend class suicidable_holder_t;

  suicidable_holder_t* owner_ = nullptr;
};

class suicidable_holder_t {
 public:
  suicidable_holder_t() = default;
  suicidable_holder_t(const suicidable_holder_t&) = delete;
  suicidable_holder_t& operator=(const suicidable_holder_t&) = delete;
  ~suicidable_holder_t() { release_all(); }

  /// Takes the object over from its former holder.
  void adopt(std::shared_ptr<suicidable_t> object);

  /// Newest first, and also what their destructors add.
  void release_all();

  size_t size() const { return objects_.size(); }

 private:
  friend class suicidable_t;

  void release(const suicidable_t* object);

  std::vector<std::shared_ptr<suicidable_t>> objects_;
};

}  // namespace velmo
