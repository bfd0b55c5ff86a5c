/*
 * Names the effect by the sound's number in three digits, so Move, which is 4, plays "se004".
 */
#include "device/sound/system_sounds.h"

#include <fmt/format.h>

#include "device/sound/effects.h"

void PlaySystemSound(SystemSound sound) { PlayEffect(fmt::format("se{:03}", static_cast<int>(sound))); }
