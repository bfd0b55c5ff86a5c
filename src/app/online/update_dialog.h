#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/online/update_download.h"

/// Fetches the files with a bar and a button that cancels, and answers when the download has ended.
DownloadResult RunUpdateDownloadDialog(std::string_view title, const std::vector<std::string>& addresses);
