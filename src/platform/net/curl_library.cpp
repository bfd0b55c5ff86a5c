#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace curl {
namespace {

/// The name under which every libcurl since 7.16 is installed.
constexpr const char* library_name = "libcurl.so.4";

std::optional<Library> open_library() {
  // It stays open for the rest of the run: exchanges may be under way on any thread until it ends.
  void* const handle = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;

  Library library;
  bool complete = true;
#define CURL_FIND(name)                                                                  \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "curl_" #name)); \
  complete = complete && library.name;
  CURL_FUNCTIONS(CURL_FIND)
#undef CURL_FIND
  if (!complete || library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return library;
}

}  // namespace

const Library* library() {
  static const std::optional<Library> opened = open_library();
  return opened ? &*opened : nullptr;
}

}  // namespace curl
