/*
 * Runs two kinds of web server on threads of their own: one is an httplib server with routes set
 * by the test, the other a bare socket loop that keeps the raw bytes and sends a fixed reply. Both
 * let the system choose the port and know it before the constructor returns, so address() can be
 * used at once. Each notes a request before answering, under a lock that the getters share, so a
 * client holding its reply finds its request listed.
 */
#include "base/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr const char* loopback = "127.0.0.1";

std::filesystem::path CertificateFolder() { return LOOPBACK_CERTIFICATES; }

const char* Name(Certificate certificate) { return certificate == Certificate::Trusted ? "trusted" : "stranger"; }

constexpr const char* proxy_variables[] = {"http_proxy",  "https_proxy", "HTTP_PROXY",
                                           "HTTPS_PROXY", "ALL_PROXY",   "all_proxy"};

/// The length of a request whose headers have all come, or 0 while they have not.
size_t WholeLength(const std::string& received) {
  // "GET / HTTP/1.1" without headers has its blank line at 14, so its length is 18; a
  // Content-Length adds the size of the body to that.
  const size_t end = received.find("\r\n\r\n");
  if (end == std::string::npos) return 0;
  size_t length = end + 4;
  // Searched apart from the body, where the same words could stand as data.
  const std::string headers = received.substr(0, end);
  for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
    if (const size_t at = headers.find(name); at != std::string::npos) {
      length += std::strtoull(headers.c_str() + at + std::string_view(name).size(), nullptr, 10);
    }
  }
  return length;
}

}  // namespace

std::filesystem::path CertificateFile(Certificate certificate) {
  return CertificateFolder() / (std::string(Name(certificate)) + ".pem");
}

std::filesystem::path KeyFile(Certificate certificate) {
  return CertificateFolder() / (std::string(Name(certificate)) + ".key");
}

TrustTestCertificate::TrustTestCertificate() {
  // OpenSSL finds its default authorities through this variable when a client loads them, so it
  // has to be set before that.
  setenv("SSL_CERT_FILE", CertificateFile(Certificate::Trusted).c_str(), 1);
  for (const char* name : proxy_variables) unsetenv(name);
}

TrustTestCertificate::~TrustTestCertificate() { unsetenv("SSL_CERT_FILE"); }

LoopbackServer::LoopbackServer(bool secure, Certificate certificate) {
  if (secure) {
    server_ = std::make_unique<httplib::SSLServer>(CertificateFile(certificate).c_str(), KeyFile(certificate).c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // An SSL server is invalid when its certificate or key cannot be loaded.
  if (!server_->is_valid()) throw std::runtime_error("the test server cannot start");
  scheme_ = secure ? "https" : "http";
  // Before the handler, so that a request is noted before its client can have the reply.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    const std::lock_guard hold(lock_);
    targets_.push_back(request.target);
    // Unhandled passes the request on to the test's own handlers.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // One request per connection, so that no idle connection keeps a worker busy while the server
  // stops.
  server_->set_keep_alive_max_count(1);
  port_ = server_->bind_to_any_port(loopback);
  if (port_ <= 0) throw std::runtime_error("the test server has no port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A server told to stop before it runs would never stop.
  for (int waited = 0; !server_->is_running(); ++waited) {
    if (waited == 5000) throw std::runtime_error("the test server does not run");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  // Stopping makes listen_after_bind return; a join before it would wait for ever.
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::address() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::targets() const {
  const std::lock_guard hold(lock_);
  return targets_;
}

RequestRecorder::RequestRecorder(std::string reply) : reply_(std::move(reply)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 asks the system for a free one; getsockname then writes the choice into place.
  sockaddr_in place{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
  inet_pton(AF_INET, loopback, &place.sin_addr);
  socklen_t size = sizeof place;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&place), size) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&place), &size) != 0) {
    throw std::runtime_error("the recorder cannot start");
  }
  port_ = ntohs(place.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

RequestRecorder::~RequestRecorder() {
  // The loop polls for at most 50 ms at a time, so it soon sees the flag. The listener is closed
  // after the join, as the thread uses it until then.
  stopping_ = true;
  thread_.join();
  close(listener_);
}

std::string RequestRecorder::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> RequestRecorder::requests() const {
  const std::lock_guard hold(lock_);
  return requests_;
}

void RequestRecorder::Serve() {
  using std::chrono::steady_clock;
  while (!stopping_) {
    pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::string received;
    // Bounds the wait for a client that does not finish: after ten seconds, or when it closes
    // early, what has come is recorded as it stands.
    const auto give_up = steady_clock::now() + std::chrono::seconds(10);
    while (!stopping_ && steady_clock::now() < give_up) {
      const size_t whole = WholeLength(received);
      if (whole != 0 && received.size() >= whole) break;
      pollfd reading{.fd = connection, .events = POLLIN, .revents = 0};
      if (poll(&reading, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
      if (count <= 0) break;
      received.append(buffer, static_cast<size_t>(count));
    }
    {
      const std::lock_guard hold(lock_);
      requests_.push_back(received);
    }
    // Without MSG_NOSIGNAL, a client that has already gone could end the whole process through
    // SIGPIPE.
    send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    shutdown(connection, SHUT_WR);
    close(connection);
  }
}
