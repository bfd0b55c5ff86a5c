/*
 * Runs one exchange through libcurl's multi interface without a thread of its own. start()
 * prepares the handles, and the waiting calls then drive the exchange through step(), during which
 * libcurl calls take_header() and take_body(). These fill the shared State, from whose queue
 * read() removes bytes. Nothing moves unless the caller waits for something.
 */
#include "platform/net/http_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string_view>

#include "platform/net/curl_library.h"

namespace platform {
namespace {

// Bounds the sleep in step(), and so how long a set abort flag can go unnoticed there.
constexpr auto poll_interval = std::chrono::milliseconds(100);

/// Only the schemes allowed, redirects included, and every server's certificate checked against its name.
void SetSecurity(CURL* easy, HttpSchemes allowed) {
  constexpr long most_redirects = 8;
  constexpr long check_the_name = 2;
  const char* schemes = allowed == HttpSchemes::SecureOnly ? "https" : "http,https";
  curl::api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, schemes);
  curl::api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, schemes);
  curl::api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl::api().easy_setopt(easy, CURLOPT_MAXREDIRS, most_redirects);
  curl::api().easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // Keeps the library from using signals for its timeouts, which would affect the whole process
  // and its other threads.
  curl::api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl::api().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl::api().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, check_the_name);
  // An empty variable counts as unset, and the library keeps its default authorities.
  if (const char* authorities = std::getenv("SSL_CERT_FILE"); authorities && *authorities) {
    curl::api().easy_setopt(easy, CURLOPT_CAINFO, authorities);
  }
}

/// The stall limit goes up to whole seconds, the library's unit: a transfer slower than a byte a second for that long
/// ends.
void SetLimits(CURL* easy, const HttpLimits& limits) {
  constexpr long least_bytes_a_second = 1;
  // A stall of 1000 ms gives 1 second and 1001 ms gives 2. It must not come to 0, which would turn
  // the library's check off.
  const int64_t stall_seconds = std::max<int64_t>(1, (limits.stall.count() + 999) / 1000);
  curl::api().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  curl::api().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, least_bytes_a_second);
  curl::api().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stall_seconds));
  if (limits.total.count() > 0) {
    curl::api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
  }
}

void SetBody(CURL* easy, const Bytes& body) {
  curl::api().easy_setopt(easy, CURLOPT_POST, 1L);
  // The library keeps this pointer and copies nothing, so the body must stay unchanged in
  // State::request while the exchange runs. The size is given apart, so that zero bytes do not end
  // the body.
  curl::api().easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl::api().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
}

}  // namespace

// What the callbacks and step() share. The library holds this object's address and a pointer into
// its request, so it lives on the heap and must not move once set up.
struct HttpTransfer::State {
  HttpRequest request;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  std::deque<uint8_t> received;
  bool headers_done = false;
  bool finished = false;
  CURLcode result = CURLE_OK;
  int error = 0;

  ~State() {
    // The easy handle leaves the multi handle before either is cleaned up, and the header list
    // goes after the easy handle that refers to it. Handles may be null when start() gave up
    // halfway.
    if (multi && easy) curl::api().multi_remove_handle(multi, easy);
    if (easy) curl::api().easy_cleanup(easy);
    if (multi) curl::api().multi_cleanup(multi);
    curl::api().slist_free_all(headers);
  }

  long response_code() const {
    long code = 0;
    curl::api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
  }

  /// A blank line ends a block of headers. Provisional replies and redirects that will be followed bring more.
  void on_header_line(std::string_view line) {
    if (line != "\r\n" && line != "\n") return;
    const long code = response_code();
    if (code < 200) return;
    if (code >= 300 && code < 400) {
      char* next = nullptr;
      if (curl::api().easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) return;
    }
    headers_done = true;
  }

  // Queues the whole piece, since an answer other than the size given makes the library end the
  // transfer with an error.
  static size_t take_body(char* data, size_t size, size_t count, void* self) {
    auto* state = static_cast<State*>(self);
    state->received.insert(state->received.end(), data, data + size * count);
    // Body bytes come only after headers, so a wait for those can end here.
    state->headers_done = true;
    return size * count;
  }

  static size_t take_header(char* data, size_t size, size_t count, void* self) {
    static_cast<State*>(self)->on_header_line({data, size * count});
    return size * count;
  }
};

namespace {

void SetReceivers(HttpTransfer::State& state) {
  curl::api().easy_setopt(state.easy, CURLOPT_URL, state.request.url.c_str());
  curl::api().easy_setopt(state.easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::State::take_body);
  curl::api().easy_setopt(state.easy, CURLOPT_WRITEDATA, &state);
  curl::api().easy_setopt(state.easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::State::take_header);
  curl::api().easy_setopt(state.easy, CURLOPT_HEADERDATA, &state);
}

/// The request's own lines. False when the library could not take one.
bool SetHeaders(HttpTransfer::State& state) {
  // The library would otherwise wait for a server's leave to send a large body.
  std::vector<std::string> lines = state.request.headers;
  // A name with nothing behind the colon removes the header that the library would add by itself.
  if (state.request.post) lines.emplace_back("Expect:");
  for (const std::string& line : lines) {
    // On failure the old list is still whole and belongs to the State, which frees it. Assigning
    // the null straight away would lose it.
    curl_slist* longer = curl::api().slist_append(state.headers, line.c_str());
    if (!longer) return false;
    state.headers = longer;
  }
  curl::api().easy_setopt(state.easy, CURLOPT_HTTPHEADER, state.headers);
  return true;
}

}  // namespace

bool HttpTransfer::library_ready() { return curl::library() != nullptr; }

std::unique_ptr<HttpTransfer> HttpTransfer::start(HttpRequest request) {
  if (!curl::library()) return nullptr;
  auto state = std::make_unique<State>();
  // The request moves in before any option is set, since the library is given a pointer to its
  // body. Each early return below destroys the State, and with it all that was made so far.
  state->request = std::move(request);
  state->easy = curl::api().easy_init();
  state->multi = curl::api().multi_init();
  if (!state->easy || !state->multi) return nullptr;

  const HttpRequest& r = state->request;
  SetSecurity(state->easy, r.schemes);
  SetLimits(state->easy, r.limits);
  SetReceivers(*state);
  if (!SetHeaders(*state)) return nullptr;
  if (r.post) SetBody(state->easy, r.body);
  // This sends nothing yet; the first step() does.
  if (curl::api().multi_add_handle(state->multi, state->easy) != CURLM_OK) return nullptr;
  return std::unique_ptr<HttpTransfer>(new HttpTransfer(std::move(state)));
}

HttpTransfer::HttpTransfer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because the State must be a complete type where its unique_ptr destroys it.
HttpTransfer::~HttpTransfer() = default;

// Moves the exchange on once and answers whether it is still under way. After the end, further
// calls change nothing and answer false, so the waiting loops can call it freely.
bool HttpTransfer::step() {
  State& s = *state_;
  if (s.finished) return false;
  if (s.request.limits.abort && s.request.limits.abort->load()) {
    s.finished = true;
    // No finished transfer supplies a result here, so one is set by hand. With CURLE_OK left in
    // place, available() would report the end of the body instead of a failure.
    s.result = CURLE_ABORTED_BY_CALLBACK;
    return false;
  }
  int running = 0;
  if (curl::api().multi_perform(s.multi, &running) != CURLM_OK) {
    s.finished = true;
    s.result = CURLE_FAILED_INIT;
    return false;
  }
  int left = 0;
  while (CURLMsg* message = curl::api().multi_info_read(s.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    s.finished = true;
    s.result = message->data.result;
  }
  if (s.finished) {
    // A successful reply may have no body, and wait_for_headers() must still answer true for it.
    if (s.result == CURLE_OK) s.headers_done = true;
    curl::api().easy_getinfo(s.easy, CURLINFO_OS_ERRNO, &s.error);
    return false;
  }
  // Returns early when a socket has something to do, so the interval does not slow down a busy
  // transfer.
  curl::api().multi_poll(s.multi, nullptr, 0, static_cast<int>(poll_interval.count()), nullptr);
  return true;
}

bool HttpTransfer::wait_for_headers() {
  while (!state_->headers_done && step()) {
  }
  // An exchange that failed after some of the body came still counts, so that the caller can read
  // those bytes. One that failed before the first of them does not.
  return state_->headers_done && (!state_->finished || state_->result == CURLE_OK || !state_->received.empty());
}

int HttpTransfer::status() const { return static_cast<int>(state_->response_code()); }

std::optional<uint64_t> HttpTransfer::content_length() const {
  curl_off_t length = -1;
  if (curl::api().easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(length);
}

std::optional<size_t> HttpTransfer::available() {
  while (state_->received.empty() && step()) {
  }
  // Bytes that came before a failure are handed out first; the failure shows only once the queue
  // is empty. An empty queue with a good result gives 0, the end of the body.
  if (state_->received.empty() && state_->result != CURLE_OK) return std::nullopt;
  return state_->received.size();
}

std::optional<size_t> HttpTransfer::read(std::span<uint8_t> destination) {
  // Answers without waiting, so this 0 does not mean that the body has ended.
  if (destination.empty()) return 0;
  const auto ready = available();
  if (!ready) return std::nullopt;
  const size_t count = std::min(*ready, destination.size());
  std::copy_n(state_->received.begin(), count, destination.begin());
  state_->received.erase(state_->received.begin(), state_->received.begin() + static_cast<ptrdiff_t>(count));
  return count;
}

int HttpTransfer::error_code() const {
  if (state_->result == CURLE_OK) return 0;
  // The system's number goes before the library's: on Linux a refused connection gives 111,
  // ECONNREFUSED, rather than 7, CURLE_COULDNT_CONNECT.
  return state_->error ? state_->error : static_cast<int>(state_->result);
}

}  // namespace platform
