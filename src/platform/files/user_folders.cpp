/*
 * Takes each folder from the environment or the desktop's settings, and falls back to a usual
 * place under the home folder.
 */
#include "platform/files/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/system/variable_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path folder_from_environment(const char* variable, const fs::path& otherwise) {
  const char* const value = std::getenv(variable);
  // An unset, empty or relative value counts as missing.
  return value && fs::path(value).is_absolute() ? value : otherwise;
}

fs::path home_folder() {
  const passwd* const account = getpwuid(getuid());
  // The account database serves when HOME is of no use, and the root folder when the account is
  // unknown too.
  return folder_from_environment("HOME", account ? account->pw_dir : "/");
}

}  // namespace

fs::path user_documents_folder() {
  constexpr std::string_view home_prefix = "$HOME/";
  const std::string named = read_variable(user_settings_folder() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR");
  // "$HOME/Texts" becomes "Texts" under the home folder.
  if (named.starts_with(home_prefix)) return home_folder() / named.substr(home_prefix.size());
  return fs::path(named).is_absolute() ? fs::path(named) : home_folder() / "Documents";
}

fs::path user_settings_folder() { return folder_from_environment("XDG_CONFIG_HOME", home_folder() / ".config"); }

fs::path user_temporary_folder() { return folder_from_environment("XDG_CACHE_HOME", home_folder() / ".cache"); }

}  // namespace platform
