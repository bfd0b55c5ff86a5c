#include "vlib/object/suicidable.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmo {

void suicidable_t::suicide() {
  if (owner_) std::exchange(owner_, nullptr)->release(this);
}

void suicidable_holder_t::adopt(std::shared_ptr<suicidable_t> object) {
  if (!object || object->owner_ == this) return;
  object->suicide();
  objects_.push_back(object);
  object->owner_ = this;
}

void suicidable_holder_t::release_all() {
  while (!objects_.empty()) objects_.back()->suicide();
}

void suicidable_holder_t::release(const suicidable_t* object) {
  const auto found = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& held) { return held.get() == object; });
  if (found == objects_.rend()) return;
  // The object's destructor may use this holder, so it runs only when the list is whole again.
  const std::shared_ptr<suicidable_t> last_reference = std::move(*found);
  objects_.erase(std::next(found).base());
}

}  // namespace velmo
