/*
 * Lets scripts query the information service, encode text and open web pages. Script values are
 * converted here and handed to the network and link code, and a failed request reaches the script
 * as an empty string.
 */
#include <optional>
#include <string>
#include <string_view>

#include "base/net/info_service.h"
#include "base/net/text_codes.h"
#include "base/screen/links.h"
#include "bindings/families.h"

namespace bindings {
namespace {

std::string RequestGameServer(const char* path, std::string_view query) {
  // A null path becomes no page at all, which stays distinct from an empty page name.
  const auto page = path ? std::optional<std::string_view>(path) : std::nullopt;
  std::string reply = RequestInfo(page, query, upload_reply_size).value_or(std::string());
  // Scripts see a reply as a C string does.
  if (const size_t end = reply.find('\0'); end != std::string::npos) reply.resize(end);
  return reply;
}

std::string EncodeBase64(std::string_view text, bool escape) {
  return Base64Encode(platform::ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), escape);
}

constexpr size_t longest_escaped_text = 4094;

std::string UrlEncode(std::string_view text) { return UrlEscape(text, longest_escaped_text); }

void ShowWebSite(int32_t page, std::string_view address) {
  // A page number outside given_address to shop is ignored without a message, so a new link number
  // has to lie within that range to be opened.
  if (page >= link_number::given_address && page <= link_number::shop) OpenLink(page, address);
}

}  // namespace

void BindOnline(Module& module) {
  module.Function("_RequestGameServer", RequestGameServer);
  module.Function("_EncodeBase64", EncodeBase64);
  module.Function("_UrlEncode", UrlEncode);
  module.Function("_ShowWebSite", ShowWebSite);
}

}  // namespace bindings
