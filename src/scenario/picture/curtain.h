#pragma once

/// Black bands that close over the margins between the virtual screen and the edges of the window.
struct CurtainState {
  bool closed = false;
  double time = 0;  ///< Seconds until it is at rest. The script process counts it down, and waits for it.
};

inline CurtainState Curtain;

/// Does nothing in a window without margins. A negative time means the usual half second.
void SetCurtain(bool closed, double time);

void DrawCurtain();
