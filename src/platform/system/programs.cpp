/*
 * Turns both game paths into host paths, makes the program executable and spawns it with this
 * process's environment, without waiting for it to end.
 */
#include "platform/system/programs.h"

#include <spawn.h>
#include <sys/stat.h>

#include "platform/files/drives.h"

extern char** environ;

namespace platform {

bool start_program(std::string_view game_path, std::string_view working_folder) {
  const auto program = host_path(game_path);
  const auto folder = host_path(working_folder);
  if (!program || !folder || chmod(program->c_str(), S_IRWXU) != 0) return false;

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The change of folder happens in the child alone, before the program is loaded; this process
  // keeps its own.
  bool started = posix_spawn_file_actions_addchdir_np(&actions, folder->c_str()) == 0;
  if (started) {
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>(program->c_str()), nullptr};
    started = posix_spawn(&child, program->c_str(), &actions, nullptr, arguments, environ) == 0;
  }
  // Reached after a failure too, because the initialised actions must be released either way.
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

}  // namespace platform
