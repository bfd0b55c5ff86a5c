#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/object/ref.h"
#include "platform/host/message_queue.h"
#include "platform/result.h"

namespace video {
class Player;
}

class MovieScreen;

enum class MovieEvent { Complete = 1 };

/// Plays one movie file with its sound, fitted into the main window. While it plays it presents its pictures itself,
/// and the frame step draws nothing. movie.h holds the program's one player.
class DSMovie9 final : public RefCounted {
 public:
  DSMovie9();

  /// The file lies on disk and has both a picture and a sound stream.
  platform::Result Open(std::string_view file_name);

  platform::Result Play();

  /// Closes the file.
  void Stop();

  bool IsPlaying() const { return playing_; }

  /// Presents the current picture again.
  void Repaint();

  void SetVolume(int attenuation);

  /// Hands the waiting events to `on_event`, and at the end of the movie stops playing unless `on_event` says not to.
  /// The main window calls it for `message_id::movie_event`.
  void OnGraphEvent();

  /// Answers whether the player should handle the event too. It may call `StopMovie`.
  std::function<bool(MovieEvent)> on_event;

 private:
  ~DSMovie9() override;

  platform::Result OpenEVR(std::string_view file_name);
  platform::Result OpenVMR9(std::string_view file_name);
  platform::Result OpenAs(std::string_view operation, std::string_view file_name);
  void Tick();
  void Finish();

  std::unique_ptr<video::Player> player_;
  std::unique_ptr<MovieScreen> screen_;
  platform::MessageTarget timer_;
  bool playing_ = false;
  bool completion_waiting_ = false;
};
