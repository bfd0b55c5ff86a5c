#pragma once

#include <curl/curl.h>

/// libcurl, opened when the first exchange needs it. With the TLS, Kerberos, LDAP and SSH libraries that it brings it
/// is some thirty shared libraries, which a game that goes online only when asked would otherwise load and link
/// before it could show its title. Only source files include this.
namespace curl {

// Each is the library's function of the name with "curl_" before it. The members do without that prefix, so that
// the header's checking macros of the same names do not take the calls.
// clang-format off
#define CURL_FUNCTIONS(F)                                                                                             \
  F(global_init) F(easy_init) F(easy_cleanup) F(easy_setopt) F(easy_getinfo) F(slist_append) F(slist_free_all)       \
  F(multi_init) F(multi_cleanup) F(multi_add_handle) F(multi_remove_handle) F(multi_perform) F(multi_info_read)      \
  F(multi_poll)
// clang-format on

/// The functions that the game calls.
struct Library {
#define CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
  CURL_FUNCTIONS(CURL_POINTER)
#undef CURL_POINTER
};

/// Opens the library on the first call and starts it once. Null when it cannot be opened or started, and then
/// nothing can be sent.
const Library* library();

/// Only where something was started, which needed `library()`.
inline const Library& api() { return *library(); }

}  // namespace curl
