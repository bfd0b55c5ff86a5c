/*
 * Creates the folder with its final access rights, then checks what really lies there.
 */
#include "platform/files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/drives.h"

namespace platform {

bool make_private_folder(std::string_view game_path) {
  const auto path = host_path(game_path);
  if (!path) return false;
  std::error_code ignored;
  std::filesystem::create_directories(path->parent_path(), ignored);
  // An existing folder goes on to the same checks as a new one.
  if (mkdir(path->c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
  // lstat does not follow a link, so a link fails the folder test.
  struct stat status {};
  if (lstat(path->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return false;
  return (status.st_mode & 0777) == S_IRWXU || chmod(path->c_str(), S_IRWXU) == 0;
}

}  // namespace platform
