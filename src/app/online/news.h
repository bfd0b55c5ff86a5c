#pragma once

#include <functional>
#include <string_view>

/// Fetches the service's own page on a thread of its own, and hands it to `show` on the main thread if it comes.
void RequestNewsPage(std::function<void(std::string_view html)> show);
