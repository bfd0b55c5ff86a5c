#pragma once

#include <span>

namespace gallery {

/// `effect FILE [--technique NAME] [--pass N] [--set NAME=V1,V2,...]... [--texture NAME=PICTURE]... [--size WxH]
/// [--list] [--out PNG]`: lists what a Direct3D 9 effect file holds as JSON, and draws one quad over the whole target
/// with a pass. Answers the exit status: 0 when all is done, 1 when the file does not load or compile or a named
/// technique, pass or parameter is missing, 2 for a wrong command line.
int view_effect(std::span<char*> words);

}  // namespace gallery
