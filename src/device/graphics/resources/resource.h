#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/object/ref.h"
#include "platform/result.h"

/// What a device reset does to a resource.
enum class Pool : uint32_t {
  Default = 0,  ///< It is released before the reset and made anew after it.
  Managed = 1,
  SystemMemory = 2,
};

/// A counted texture, plane, surface or effect.
class D3DResource : public RefCounted {
 public:
  /// The name that log lines show. A resource that is loaded without one takes its file's.
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

 protected:
  void NameAfterFile(std::string_view path);

 private:
  std::string name_;
};

/// What a factory answers. Take `auto [texture, result] = ...`, or assign it to a `Ref` when the reason for a failure,
/// which is in the log already, does not matter.
template <class T>
struct Created {
  Ref<T> object;
  platform::Result result = platform::Result::Ok;

  operator Ref<T>() && { return std::move(object); }
};

/// Makes a `T` and runs `create` on it. When that fails no object is left.
template <class T, class Create>
Created<T> CreateResource(Create create) {
  Ref<T> object = MakeRef<T>();
  const platform::Result result = create(*object);
  return {failed(result) ? nullptr : std::move(object), result};
}
