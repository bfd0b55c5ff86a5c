/*
 * Stands in for fsync, unlink and rename in a test program: a call first asks the FileFaults in
 * force on its thread, which counts the step and may refuse it with errno set. Otherwise the call
 * goes to the system by another route, since calling the same name would end up here again.
 */
#include "scenario/support/file_faults.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

thread_local FileFaults* in_force = nullptr;

bool Fails(bool writes) { return in_force && in_force->fails(writes); }

}  // namespace

FileFaults::FileFaults(Fault fault, int step) : fault_(fault), failing_step_(step) { in_force = this; }
FileFaults::~FileFaults() { in_force = nullptr; }

bool FileFaults::fails(bool writes) {
  ++steps_;
  // With step 2, Once refuses step 2 alone, while DiskFull lets a rename at step 3 pass and
  // refuses a flush there.
  const bool failing =
      fault_ == Fault::Once ? steps_ == failing_step_ : reached() && (writes || fault_ == Fault::DiskGone);
  if (failing) errno = fault_ == Fault::DiskFull ? ENOSPC : EIO;
  return failing;
}

// In a test program these take the place of the C library's.

int fsync(int descriptor) { return Fails(true) ? -1 : static_cast<int>(syscall(SYS_fsync, descriptor)); }
int unlink(const char* path) noexcept { return Fails(false) ? -1 : unlinkat(AT_FDCWD, path, 0); }

int rename(const char* from, const char* to) noexcept {
  return Fails(false) ? -1 : renameat(AT_FDCWD, from, AT_FDCWD, to);
}
