/*
 * Lists the scenario code's global state for a FreshProcess, so that a test does not start from
 * what another one left. State with a clearing function of its own goes into the reset lambda, the
 * window slots go to renew, and plain variables and hooks go to keep. The game data's list is
 * added to the same object, so a caller needs just one function for both.
 */
#include "scenario/support/fresh_state.h"

#include "gamedata/support/fresh_state.h"
#include "scenario/backdrop/camera.h"
#include "scenario/backdrop/settings.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/choice/progress.h"
#include "scenario/choice/replay_state.h"
#include "scenario/hooks.h"
#include "scenario/message/choice_look.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"
#include "scenario/message/message_font.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/page_layout.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/capture.h"
#include "scenario/picture/curtain.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/links.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/picture/visual_command.h"
#include "scenario/process/scene_access.h"
#include "scenario/process/scene_waits.h"
#include "scenario/record/choice_record.h"
#include "scenario/record/read_text.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/save_record.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "scenario/voice/scene_music.h"
#include "scenario/voice/voice_player.h"

// A global that is added to the scenario code and changed by tests needs an entry here, or its
// value can leak from one test into the next.
void KeepScenarioFresh(FreshProcess& fresh) {
  // The lambda captures nothing and works on globals alone, so it can still be run after this
  // function has returned.
  fresh
      .reset([] {
        ReleaseVisual(std::nullopt);
        ClearFontCache();
        ResetReadTextRecord();
        ResetChoiceRecord();
        ClearPageReadState();
        ForgetSaveSlotTable();
        ResetMessageFont();
      })
      .renew(WindowSlots())
      .keep(AutoSaves, CurrentSave, SinceSavePoint, Replay, ReplayedMusic)
      .keep(EnterCursor, SceneWaits, SceneHoldCount, SystemMenuAllowed, LastVoiceLevel, BackdropView, Backdrop)
      .keep(TextSettings, EnterCursorPosition, PageAutoWait, VoiceList, MessageFrameLimits, ChoiceLook, WindowFadeTime)
      .keep(SceneBackgroundColour, PendingVisualCommands, PeriodicCapture, Links, LinkChoice, Curtain)
      .keep(IsOverlayMenuOpenHook, IsSaveLoadMenuOpenHook, WindowButtonHooks, CloseAllOverlayMenusHook)
      .keep(OpenVariableViewerHook, RefreshVariableViewerHook, IsVariableViewerActiveHook, IsBattleUnreadyHook);
  KeepGamedataFresh(fresh);
}
