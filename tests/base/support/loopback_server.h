#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Web servers on 127.0.0.1 for the tests of the program's requests. Each takes a port of its own and stops with its
// owner.

/// The certificate that the tests trust, and one that nobody does. Both name 127.0.0.1.
enum class Certificate { Trusted, Stranger };

std::filesystem::path CertificateFile(Certificate certificate);
std::filesystem::path KeyFile(Certificate certificate);

/// Makes the program trust the test's certificate, and keeps proxies away, while it lives.
class TrustTestCertificate {
 public:
  TrustTestCertificate();
  ~TrustTestCertificate();
};

/// A server whose pages the test defines: `server.http().Get("/a", handler)`.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool secure = false, Certificate certificate = Certificate::Trusted);
  ~LoopbackServer();

  httplib::Server& http() { return *server_; }

  /// "http://127.0.0.1:PORT" or "https://…", without a slash.
  std::string address() const;

  /// The targets of every request so far: "/a?b=c".
  std::vector<std::string> targets() const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex lock_;
  std::vector<std::string> targets_;
};

/// Takes connections on a port of its own and records what comes in, byte for byte. Each connection gets `reply` once
/// its request is whole, and is then closed.
class RequestRecorder {
 public:
  explicit RequestRecorder(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  ~RequestRecorder();

  std::string address() const;

  /// Every request so far, each whole.
  std::vector<std::string> requests() const;

 private:
  void Serve();

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
  mutable std::mutex lock_;
  std::vector<std::string> requests_;
};
