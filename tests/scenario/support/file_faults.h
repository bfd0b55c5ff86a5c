#pragma once

enum class Fault {
  Once,      ///< One step fails.
  DiskFull,  ///< From that step on no file can be written, but files can be renamed and deleted.
  DiskGone,  ///< From that step on nothing can be changed.
};

/// While this lives, the process's flushes, renames and deletions are counted from 1, and fail as it says.
class FileFaults {
 public:
  FileFaults(Fault fault, int step);
  ~FileFaults();
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  /// There have been that many steps.
  bool reached() const { return steps_ >= failing_step_; }

  /// Counts a step, and sets `errno` if it is to fail.
  bool fails(bool writes);

 private:
  Fault fault_;
  int failing_step_;
  int steps_ = 0;
};
