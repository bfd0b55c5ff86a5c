#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/data/bytes.h"

// Exchanges with web servers, over http and https. Certificates are always verified, against the system's authorities
// or those of the file that $SSL_CERT_FILE names. Proxies are the system's.
namespace platform {

struct HttpLimits {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds stall{10000};    ///< So long without a byte ends the exchange.
  std::chrono::milliseconds total{0};        ///< 0 for none.
  const std::atomic<bool>* abort = nullptr;  ///< Another thread may set it; the exchange then fails within 0.1 s.
};

enum class HttpSchemes {
  Any,         ///< http and https
  SecureOnly,  ///< https, for the exchange and every redirect
};

struct HttpRequest {
  std::string url;
  bool post = false;
  std::vector<std::string> headers;  ///< "Name: value" lines without their ends, sent as given.
  Bytes body;
  HttpSchemes schemes = HttpSchemes::Any;
  HttpLimits limits;
};

/// One request and its reply, whose body is read as it arrives. For one thread.
class HttpTransfer {
 public:
  /// False when the library cannot be started, so that nothing can be sent.
  static bool library_ready();

  /// Nothing when the library cannot be started.
  static std::unique_ptr<HttpTransfer> start(HttpRequest request);

  ~HttpTransfer();

  /// Waits until the reply's headers have come, redirects followed. False when the exchange failed first.
  bool wait_for_headers();

  int status() const;

  /// What the reply announced, if it did.
  std::optional<uint64_t> content_length() const;

  /// Waits for at least one byte or the end. Nothing when the exchange failed, 0 at the end of the body.
  std::optional<size_t> read(std::span<uint8_t> destination);

  /// Waits for at least one byte or the end, and answers how many bytes can be read at once. Nothing on failure.
  std::optional<size_t> available();

  /// The library's number for the last failure, 0 if none.
  int error_code() const;

  struct State;

 private:
  explicit HttpTransfer(std::unique_ptr<State> state);

  bool step();

  std::unique_ptr<State> state_;
};

}  // namespace platform
