/*
 * Carries out one HTTP request at a time through `platform::HttpTransfer`. A connection is only
 * the front of an address, kept as text: `OpenPostRequest` adds an object to it to form a pending
 * request, and `Send` turns that into a running one, from which the status and content are read.
 * `OpenUrl` and `Post` take all these steps in one call. Preparing a new request drops the one
 * before it.
 */
#include "base/net/http_client.h"

#include <fmt/printf.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>

#include "base/files/file_access.h"
#include "base/net/text_codes.h"
#include "platform/text/sjis.h"

namespace {

// The fields into which an address is taken apart: longer parts are refused.
constexpr size_t scheme_room = 32;
constexpr size_t host_room = 256;
constexpr size_t user_room = 128;
constexpr size_t path_room = 2048;
constexpr size_t extra_room = 1024;

constexpr uint16_t http_port = 80;
constexpr uint16_t https_port = 443;

/// In-memory file parts are named by a number of their own.
std::atomic<uint32_t> next_block_number = 1;

// A line without a colon counts as a name from end to end.
std::string_view HeaderName(std::string_view line) { return line.substr(0, line.find(':')); }

/// Adds a header, or replaces the one of the same name.
void SetHeader(std::vector<std::string>& headers, std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  const auto same = std::ranges::find_if(
      headers, [&](const std::string& old) { return sjis::equal_ignoring_case(HeaderName(old), HeaderName(line)); });
  // Names are compared without regard to case, so "content-type: b" replaces "Content-Type: a" and
  // takes over its position.
  if (same != headers.end()) {
    *same = line;
  } else {
    headers.emplace_back(line);
  }
}

void Append(platform::Bytes& body, std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  body.insert(body.end(), bytes, bytes + text.size());
}

std::optional<platform::Bytes> UrlEncodedBody(const PostForm& form, std::vector<std::string>& headers) {
  std::string fields;
  for (const PostForm::Field& field : form.fields) {
    // An added field holds at least its `=`, so the text is empty only before the first one. Two
    // fields give `a=1&b=2`.
    if (!fields.empty()) fields += '&';
    fields += UrlEscape(field.name) + '=' + UrlEscape(field.value);
  }
  SetHeader(headers, "Content-Type: application/x-www-form-urlencoded\r\n");
  platform::Bytes body;
  Append(body, fields);
  return body;
}

/// Three draws of 15 bits, the last first.
std::string MakeBoundary() {
  // Separate statements fix the order of the draws, which would be unspecified if they were
  // written as arguments of one call.
  const int first = std::rand() % 32768;
  const int second = std::rand() % 32768;
  const int third = std::rand() % 32768;
  // A draw is at most 7fff, so the boundary ends in exactly twelve hexadecimal digits.
  return fmt::sprintf("---------------------------%04x%04x%04x", third, second, first);
}

/// The file parts, then the fields, then the closing boundary. Nothing when a file is missing or changes meanwhile.
std::optional<platform::Bytes> MultipartBody(const PostForm& form, std::vector<std::string>& headers) {
  const std::string boundary = MakeBoundary();
  SetHeader(headers, fmt::sprintf("Content-Type: multipart/form-data; boundary=%s\r\n", boundary));

  std::vector<std::string> part_headers;
  // Worked out from the sizes that `FindFile` reports, before any content is loaded, because the
  // header needs it first. The body is compared with it at the end, which is how a file that
  // changed its size in between is noticed.
  uint64_t length = 0;
  for (const PostForm::FilePart& file : form.files) {
    // An empty path marks a part whose content lies in `file.data`.
    const auto found = file.path.empty() ? std::nullopt : FindFile(file.path);
    if (!file.path.empty() && !found) return std::nullopt;
    const std::string name = file.path.empty() ? fmt::sprintf("%x", next_block_number++) : file.path;
    part_headers.push_back(
        fmt::sprintf("--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n",
                     boundary, file.name, name));
    // The 2 is the line end after the content: part headers of 150 bytes and a file of 1000 add
    // 1152.
    length += part_headers.back().size() + (found ? found->size : file.data.size()) + 2;
  }
  std::string fields;
  for (const PostForm::Field& field : form.fields) {
    fields += fmt::sprintf("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n", boundary, field.name,
                           field.value);
  }
  // The closing boundary is part of `fields`, so it is counted in the length and sent even when
  // the form has no fields.
  fields += fmt::sprintf("--%s--\r\n", boundary);
  length += fields.size();
  SetHeader(headers, fmt::sprintf("Content-Length: %d\r\n", length));

  platform::Bytes body;
  body.reserve(length);
  for (size_t i = 0; i < form.files.size(); ++i) {
    const PostForm::FilePart& file = form.files[i];
    Append(body, part_headers[i]);
    if (file.path.empty()) {
      body.insert(body.end(), file.data.begin(), file.data.end());
    } else {
      const auto content = LoadFile(file.path);
      if (!content) return std::nullopt;
      body.insert(body.end(), content->begin(), content->end());
    }
    Append(body, "\r\n");
  }
  Append(body, fields);
  if (body.size() != length) return std::nullopt;
  return body;
}

/// "user:password@" off the front of an address's authority.
bool TakeLogin(std::string_view& authority, UrlParts& parts) {
  // The last `@` ends the login, so a password may hold one itself: `u:p@q@host` gives the user
  // `u` and the password `p@q`, and leaves `host`.
  const size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return true;
  const std::string_view login = authority.substr(0, at);
  const size_t split = login.find(':');
  parts.user = login.substr(0, split);
  if (split != std::string_view::npos) parts.password = login.substr(split + 1);
  authority.remove_prefix(at + 1);
  return true;
}

/// ":port" off the end, or the scheme's own port. False for a port that is no number from 1 to 65535.
bool TakePort(std::string_view& authority, UrlParts& parts) {
  parts.port = parts.scheme == "https" ? https_port : http_port;
  const size_t split = authority.rfind(':');
  // A colon inside brackets belongs to an IPv6 address. In `[::1]` a bracket follows the last
  // colon, so the scheme's port stays, while `[::1]:8080` gives 8080.
  if (split == std::string_view::npos || authority.find(']', split) != std::string_view::npos) return true;
  const std::string digits(authority.substr(split + 1));
  char* end = nullptr;
  const long port = std::strtol(digits.c_str(), &end, 10);
  // Text after the digits, as in "80x", and a colon with nothing behind it are both refused. A
  // number too large for `long` comes back from `strtol` as the largest one and fails the range
  // check.
  if (digits.empty() || *end != '\0' || port <= 0 || port > std::numeric_limits<uint16_t>::max()) return false;
  parts.port = static_cast<uint16_t>(port);
  authority = authority.substr(0, split);
  return true;
}

// The limits themselves are excluded: a host of 255 bytes passes and one of 256 does not. The host
// is the only part that must not be empty.
bool FitsItsFields(const UrlParts& parts) {
  return parts.scheme.size() < scheme_room && !parts.host.empty() && parts.host.size() < host_room &&
         parts.user.size() < user_room && parts.password.size() < user_room && parts.path.size() < path_room &&
         parts.extra.size() < extra_room;
}

}  // namespace

HttpClient::HttpClient(platform::HttpLimits limits, platform::HttpSchemes schemes)
    : limits_(limits), schemes_(schemes), root_(platform::HttpTransfer::library_ready()) {}

HttpClient::~HttpClient() { Close(); }

// Leaves `root_` as it is, so a closed client can connect again without `Open` if the library was
// ready.
void HttpClient::Close() {
  request_.reset();
  pending_.reset();
  connection_.reset();
}

bool HttpClient::Open() {
  Close();
  root_ = platform::HttpTransfer::library_ready();
  return root_;
}

bool HttpClient::Connect(std::string_view server, uint16_t port, std::string_view user, std::string_view password,
                         std::string_view scheme) {
  if (!root_ || server.empty()) return false;
  request_.reset();
  pending_.reset();
  std::string login;
  if (!user.empty()) login = fmt::sprintf("%s%s%s@", user, password.empty() ? "" : ":", password);
  connection_ = fmt::sprintf("%s://%s%s:%d", scheme, login, server, port);
  return true;
}

bool HttpClient::OpenUrl(std::string_view url) {
  if (!root_) return false;
  request_.reset();
  pending_.reset();
  // After this a post by object alone needs a new `Connect`.
  connection_.reset();
  pending_ = platform::HttpRequest{.url = std::string(url)};
  return Send({});
}

bool HttpClient::CrackUrl(std::string_view url) {
  UrlParts parts;
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  parts.scheme = sjis::to_lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  const size_t path_start = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, path_start);
  rest = path_start == std::string_view::npos ? std::string_view() : rest.substr(path_start);
  // The login must come off first. In `u:p@host` the last colon belongs to it and would otherwise
  // be taken for the start of a port.
  if (!TakeLogin(authority, parts) || !TakePort(authority, parts)) return false;
  parts.host = authority;
  const size_t extra_start = rest.find_first_of("?#");
  parts.path = rest.substr(0, extra_start);
  if (extra_start != std::string_view::npos) parts.extra = rest.substr(extra_start);
  if (!FitsItsFields(parts)) return false;
  parts_ = std::move(parts);
  return true;
}

bool HttpClient::OpenPostRequest(std::string_view object) {
  if (!connection_) return false;
  request_.reset();
  pending_ = platform::HttpRequest{.url = *connection_ + std::string(object), .post = true};
  return true;
}

bool HttpClient::Send(platform::Bytes body) {
  if (!pending_) return false;
  platform::HttpRequest request = std::move(*pending_);
  // The pending request is used up even if sending fails, so another attempt has to prepare it
  // again.
  pending_.reset();
  request.body = std::move(body);
  request.schemes = schemes_;
  request.limits = limits_;
  request_ = platform::HttpTransfer::start(std::move(request));
  if (!request_) return false;
  // A request that fails here stays in `request_`, and `StatusCode` still asks it until the next
  // one replaces it.
  if (request_->wait_for_headers()) return true;
  last_error_ = request_->error_code();
  return false;
}

bool HttpClient::Read(std::span<uint8_t> buffer, size_t& bytes_read) {
  bytes_read = 0;
  if (!request_) return false;
  // An empty buffer reads nothing and asks how many bytes are available, which then comes back in
  // `bytes_read`.
  const auto count = buffer.empty() ? request_->available() : request_->read(buffer);
  if (!count) {
    last_error_ = request_->error_code();
    return false;
  }
  bytes_read = *count;
  return true;
}

// Allocates the whole limit at once and shrinks the text at the end. Longer content is cut at
// `limit` without a sign of it, and an error on the way discards what was already read.
std::optional<std::string> HttpClient::ReadAll(size_t limit) {
  std::string text(limit, '\0');
  size_t filled = 0;
  while (filled < limit) {
    size_t count = 0;
    if (!Read(std::span(reinterpret_cast<uint8_t*>(text.data()) + filled, limit - filled), count)) {
      return std::nullopt;
    }
    if (count == 0) break;
    filled += count;
  }
  text.resize(filled);
  return text;
}

bool HttpClient::Post(std::string_view url, const PostForm& form) {
  if (url.empty() || !OpenPostRequestFor(url)) return false;
  std::vector<std::string>& headers = pending_->headers;
  for (const std::string_view line :
       {"Accept:*/*\r\n", "Accept-Language: ja-JP\r\n", "Connection: Keep-Alive\r\n", "Cache-Control: no-cache\r\n"}) {
    SetHeader(headers, line);
  }
  auto body = form.files.empty() ? UrlEncodedBody(form, headers) : MultipartBody(form, headers);
  // The body is built before sending because that also puts its content type into the pending
  // request. If it cannot be built, nothing is sent.
  return body && Send(std::move(*body));
}

// With a connection, `url` is taken as an object on that server. Without one it must be a full
// address, and the connection made from it remains, so later calls take an object until `Close` or
// `OpenUrl` drops it.
bool HttpClient::OpenPostRequestFor(std::string_view url) {
  if (connection_) return OpenPostRequest(url);
  if (!CrackUrl(url) || !Connect(parts_.host, parts_.port, parts_.user, parts_.password, parts_.scheme)) return false;
  return OpenPostRequest(parts_.path + parts_.extra);
}

int HttpClient::StatusCode() const { return request_ ? request_->status() : 0; }

std::optional<uint64_t> HttpClient::ContentLength() const {
  return request_ ? request_->content_length() : std::nullopt;
}

// The code of the latest recorded failure. The methods here do not clear it when a later call
// succeeds.
int HttpClient::LastError() const { return last_error_; }
