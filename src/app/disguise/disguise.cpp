/*
 * Silences the game and lends it another title and icon from construction to destruction. The
 * constructor notes the icon and both volume limits before it changes them, and the destructor
 * puts them back unless the program is shutting down. Both questions to the player go through Ask,
 * which derived kinds can skip through NeedsConfirm.
 */
#include "app/disguise/disguise.h"

#include <QApplication>

#include "base/screen/frame_control.h"
#include "base/system/product.h"
#include "device/graphics/application.h"
#include "device/screen/dialog_mode.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "platform/host/host.h"
#include "platform/image/argb.h"
#include "platform/text/sjis.h"

using platform::host;

namespace {

void LimitSound(int sound_limit, int music_limit) {
  DirectSound::SetVolumeLimit(sound_limit);
  MusicVolumeLimit = music_limit;
  // The present volume is set once more so that it comes under the new limit.
  MusicSetVolume(MusicGetVolume());
}

}  // namespace

TDISGUISE::TDISGUISE(std::optional<std::string> title, QStyle::StandardPixmap icon)
    : title_(std::move(title)),
      game_icon_(QApplication::windowIcon()),
      sound_limit_(DirectSound::GetVolumeLimit()),
      music_limit_(MusicVolumeLimit) {
  // The toolkit would put the program's name in place of an empty title.
  if (title_) host().window().set_title(title_->empty() ? " " : *title_);
  QApplication::setWindowIcon(QApplication::style()->standardIcon(icon));
  LimitSound(audio::silent_volume, 0);
  MusicPause(true);
}

TDISGUISE::~TDISGUISE() {
  if (ShuttingDown) return;  // Not a note may be heard on the way out.
  LimitSound(sound_limit_, music_limit_);
  MusicPause(false);
  QApplication::setWindowIcon(game_icon_);
  if (title_) host().window().set_title(GetProductTitle());
}

bool TDISGUISE::Present() {
  D3D_Device()->clear({.color = argb::black});
  return true;
}

bool TDISGUISE::Ask(Question question, std::string_view caption) {
  if (!NeedsConfirm()) return true;
  // Marks the question as open and learns whether one was already, so pressing the key again
  // behind the box is refused instead of opening a second box.
  if (std::exchange(asking_, true)) return false;
  // The caption comes first, then the disguise's title, then the product's name if it has no
  // title. The black screen's empty title counts as a title and becomes a blank below.
  const std::string title = caption.empty() ? title_.value_or(std::string(product_name)) : std::string(caption);
  const DialogScope scope;
  const platform::Answer answer =
      host().ask({.text = question == Question::Quit ? "終了しますか？"_sjis : "戻しますか？"_sjis,
                  .caption = title.empty() ? " " : title,
                  .icon = platform::BoxIcon::Program,
                  .buttons = platform::yes_no_buttons(),
                  .default_button = 1});
  asking_ = false;
  // Whatever is not a No goes ahead.
  return answer != platform::Answer::No;
}
