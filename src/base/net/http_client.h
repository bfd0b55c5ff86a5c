#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/net/http_transfer.h"

// A small synchronous client for the few requests that the program makes of its maker's web service. Each call
// blocks its thread until the server has answered or a time limit has passed.

struct UrlParts {
  std::string scheme;
  std::string host;
  uint16_t port = 0;
  std::string user;
  std::string password;
  std::string path;
  std::string extra;  ///< The query and the fragment, each with its mark.
};

/// What `HttpClient::Post` sends: a multipart form when it holds a file part, and URL-encoded fields otherwise.
struct PostForm {
  struct Field {
    std::string name;
    std::string value;
  };

  /// Either a file, read when the form is sent and named by its path, or bytes in memory, named by a hexadecimal
  /// number.
  struct FilePart {
    std::string name;
    std::string path;
    platform::ByteView data;
  };

  PostForm() = default;

  /// The screenshot form: two fields and a file.
  PostForm(Field first, Field second, FilePart file) : fields{std::move(first), std::move(second)}, files{file} {}

  std::vector<Field> fields;
  std::vector<FilePart> files;
};

class HttpClient {
 public:
  explicit HttpClient(platform::HttpLimits limits = {}, platform::HttpSchemes schemes = platform::HttpSchemes::Any);
  ~HttpClient();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Closes everything, and starts again.
  bool Open();

  /// Where the requests that follow go.
  bool Connect(std::string_view server, uint16_t port, std::string_view user, std::string_view password,
               std::string_view scheme = "http");

  /// A GET. True when the reply's headers have come.
  bool OpenUrl(std::string_view url);

  /// Fills `Parts()`. Parts longer than their fields would be refused.
  bool CrackUrl(std::string_view url);
  const UrlParts& Parts() const { return parts_; }

  /// Prepares a POST for a path on the server that `Connect` named.
  bool OpenPostRequest(std::string_view object);

  /// With room, waits for and takes some of the reply's body (0 bytes at its end); without, answers how many bytes
  /// could be taken at once.
  bool Read(std::span<uint8_t> buffer, size_t& bytes_read);

  /// Reads the body on until its end or `limit` bytes.
  std::optional<std::string> ReadAll(size_t limit);

  bool Post(std::string_view url, const PostForm& form);

  int StatusCode() const;
  std::optional<uint64_t> ContentLength() const;

  /// The system's number for why the last request failed, or 0.
  int LastError() const;

 private:
  void Close();
  bool OpenPostRequestFor(std::string_view url);
  bool Send(platform::Bytes body);

  platform::HttpLimits limits_;
  platform::HttpSchemes schemes_;
  bool root_ = false;
  std::optional<std::string> connection_;  ///< scheme://user:password@host:port
  std::optional<platform::HttpRequest> pending_;
  std::unique_ptr<platform::HttpTransfer> request_;
  int last_error_ = 0;
  UrlParts parts_;
};
