#pragma once

#include <span>

namespace gallery {

/// `articulated PROJECT.sspj --animation NAME --frames LIST --out DIR`: draws the frames of an animation as the game
/// draws them, into DIR/frame-N.png, and writes what each part's keys give into DIR/parts.json. Answers the exit
/// status: 0 when all is written, 1 when the project or the animation fails, 2 for a wrong command line.
int view_articulated(std::span<char*> words);

}  // namespace gallery
