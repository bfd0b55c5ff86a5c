#pragma once

#include <filesystem>

/// Where the desktop's conventions put a user's files. The folders need not exist yet.
namespace platform {

std::filesystem::path user_documents_folder();
std::filesystem::path user_settings_folder();

/// Unlike /tmp it is the user's own, so nobody else can plant a file or a link under a name that we will use.
std::filesystem::path user_temporary_folder();

}  // namespace platform
