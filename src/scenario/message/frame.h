#pragma once

#include <string_view>

class ISprite;

/// Gives the current slot its frame sprite and its points, and the lower one its buttons. False when it has no frame.
bool LoadMessageFrame();

/// Both slots make their frames, back images and points anew when they next need them.
void ReleaseMessageFrames();

/// The current window stands still on the screen with a page in it, and nothing covers it.
bool IsMessageWindowReady();

/// Heights on the screen that follow from the lower window's frame.
struct FrameLimits {
  int button_split = 0;  ///< A button bar above this belongs to the top edge.
  int choice_limit = 0;  ///< Choices stay above this.
};
inline FrameLimits MessageFrameLimits;

/// Whether the sprite folder holds it. Each name is looked for once in a run.
bool SpriteFileExists(std::string_view name);

/// Gives a sprite the screen's scale and the filter that suits it.
void ScaleSpriteToScreen(ISprite& sprite);
