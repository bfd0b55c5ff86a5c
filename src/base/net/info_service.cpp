#include "base/net/info_service.h"

#include <fmt/printf.h>

#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/system/product.h"

namespace {

/// A page is expected to answer at once; a start-up never waits long for one.
constexpr platform::HttpLimits info_limits{
    .connect = std::chrono::seconds(5), .stall = std::chrono::seconds(10), .total = std::chrono::seconds(15)};

/// A screenshot may take longer, as long as it moves.
constexpr platform::HttpLimits upload_limits{.connect = std::chrono::seconds(5), .stall = std::chrono::seconds(10)};

std::optional<std::string> ServiceAddress() {
  if (!ConnectNetwork) return std::nullopt;
  std::string address = ReadRegistryText(info_server_setting);
  if (address.empty()) return std::nullopt;
  return address;
}

std::string WithQuery(std::string address) {
  address += address.find('?') == std::string::npos ? '?' : '&';
  return address + BuildInfoQuery();
}

}  // namespace

std::string BuildInfoQuery() {
  const ProductVersion version = GetFixedFileInfo();
  return fmt::sprintf("product=%s&type=%s&major=%d&minor=%d&revision=%d", product_name, "release", version.major,
                      version.minor, version.revision);
}

std::optional<std::string> InfoPageAddress(std::optional<std::string_view> page, std::string_view extra) {
  auto address = ServiceAddress();
  if (!address) return std::nullopt;
  if (page) *address += fmt::sprintf("%s/%s", product_name, *page);
  *address = WithQuery(std::move(*address));
  if (!extra.empty()) *address += fmt::sprintf("&%s", extra);
  return address;
}

std::optional<std::string> FetchText(std::string_view address, size_t limit, platform::HttpLimits limits) {
  HttpClient client(limits);
  if (!client.OpenUrl(address)) return std::nullopt;
  return client.ReadAll(limit);
}

std::optional<std::string> RequestInfo(std::optional<std::string_view> page, std::string_view extra, size_t limit) {
  const auto address = InfoPageAddress(page, extra);
  if (!address) return std::nullopt;
  return FetchText(*address, limit, info_limits);
}

std::optional<std::string> PostScreenshot(const PostForm& form) {
  const auto address = ServiceAddress();
  if (!address) return std::nullopt;
  HttpClient client(upload_limits);
  if (!client.Post(WithQuery(fmt::sprintf("%s%s/%s", *address, product_name, "../ss_upload.php")), form)) {
    return std::nullopt;
  }
  return client.ReadAll(upload_reply_size);
}
