#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/net/http_client.h"

// The maker's information service: pages that answer with short texts, and the page that takes screenshots. Every
// request names the product and its version. Nothing is sent while "ConnectNetwork" is 0 or the service has no
// address ("InfoServer" of the section "main", an http or https address ending in "/").

constexpr std::string_view info_server_setting = "InfoServer";

/// The most that a reply may hold.
constexpr size_t info_reply_size = 4096;
constexpr size_t upload_reply_size = 4095;

/// "product=…&type=release&major=…&minor=…&revision=…"
std::string BuildInfoQuery();

/// The address of a page below the product's folder (or of the service itself without one), with the product query
/// and `extra`. Nothing when no request may be made. Reads the settings, so for the main thread.
std::optional<std::string> InfoPageAddress(std::optional<std::string_view> page, std::string_view extra);

/// A GET whose body is read to its end, or cut at `limit` bytes. Any thread may ask.
std::optional<std::string> FetchText(std::string_view address, size_t limit, platform::HttpLimits limits = {});

/// Asks a page of the service. Blocks until it has answered or its time is up.
std::optional<std::string> RequestInfo(std::optional<std::string_view> page, std::string_view extra,
                                       size_t limit = info_reply_size);

/// Posts the form to the upload page, and answers its reply.
std::optional<std::string> PostScreenshot(const PostForm& form);
