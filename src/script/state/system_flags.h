#pragma once

/// The switches by which scripts steer the story's presentation and the window menu. Each comment begins with the
/// number under which `_SetSystemFlag` and `_GetSystemFlag` know the switch. The numbers that are missing here stand
/// for settings and for the state of the frame loop.
struct SystemFlagSet {
  bool load_allowed = true;             ///< 0
  bool save_allowed = true;             ///< 1
  bool title_allowed = true;            ///< 2: the player may return to the title.
  bool auto_mode = false;               ///< 3
  bool skip_forbidden = false;          ///< 4
  bool backlog_forbidden = false;       ///< 5: the backlog cannot be opened.
  bool backlog_off = false;             ///< 6: nothing is added to the backlog.
  bool message_input_off = false;       ///< 8: keys and clicks do not advance the message.
  bool manual_snapshots = false;        ///< 11: a save's picture is taken only when the script asks.
  bool fast_forward_forbidden = false;  ///< 12
  bool posting_allowed = false;         ///< 13: the player may post a screenshot.
  bool skip_running = false;            ///< 14
  bool upper_window = false;            ///< 17: text goes to message window slot 1, not 0.
  bool face_on_right = false;           ///< 18
  bool two_windows = false;             ///< 19: showing one message window keeps the other.
  bool ctrl_skip_off = false;           ///< 20
  bool real_time_visuals = false;       ///< 21: pictures follow `RealTimeClock`, not the frame step.
  bool skip_request = false;            ///< 23
  bool ctrl_latch = false;              ///< 24: Ctrl skips only after it has been released once.
  bool small_snapshots = false;         ///< 25
};

inline SystemFlagSet SystemFlags;

/// How the latest strict wait stands. Flag 22 reads true for `CutShort`.
enum class WaitState { CutShort = -1, None = 0, Interruptible = 1 };
inline WaitState StrictWaitState = WaitState::None;

/// Whatever ends a wait before its time calls this.
inline void CutStrictWaitShort() {
  if (StrictWaitState != WaitState::None) StrictWaitState = WaitState::CutShort;
}

/// Times of `GetAppTime`, both set when flag 21 is.
struct RealTimeStamps {
  double start = 0;
  double latest = 0;
};
inline RealTimeStamps RealTimeClock;

/// Puts back every flag but the settings and that of quitting: no restart may take a quit back.
void ResetSystemFlags();
