/*
 * Registers the device layer's global state with a `FreshProcess`: a function resets what is
 * reached through calls, `keep` takes the plain variables, and the state of vlib follows.
 */
#include "device/support/fresh_state.h"

#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "device/cursor/cursor_table.h"
#include "device/font/icon_sheet.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/graphics/screen_quad.h"
#include "device/input/input.h"
#include "device/sound/cache/playback.h"
#include "device/sound/cache/sound_cache.h"
#include "device/sound/music/music.h"
#include "vlib/support/fresh_state.h"

void KeepDeviceFresh(FreshProcess& fresh) {
  // The levels are read now and captured by value, so a reset restores those in force at
  // registration, not ones that were set later.
  const int effect_level = velmo::sound::effect_level(), voice_level = velmo::sound::voice_level();
  fresh
      .reset([=] {
        ReleaseCursorImages();
        ResetCursorGlide();
        velmo::sound::set_gains(effect_level, voice_level);
        velmo::sound::clear_cache();
        ReleaseSharedIconSheets();
      })
      .keep(CursorTable, PadOpen, ScreenQuadDepth, DevicePresentParameters, MusicVolumeLimit)
      .keep(velmo::sound::voice_boost_gain, TextureSizeDivisor, TextureMipLevels);
  KeepVlibFresh(fresh);
}
