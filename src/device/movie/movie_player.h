#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/result.h"

namespace video {
class Player;
}

class MovieScreen;

enum class MovieEvent { Complete = 1 };

/// Posted to the main window when the movie has events. The window answers it with `DSMovie9::OnGraphEvent`.
constexpr uint32_t movie_event_message = 0x45B;

/// Plays one movie file with its sound, fitted into the main window. While it plays it presents its pictures itself,
/// and the frame step draws nothing. movie.h holds the program's one player.
class DSMovie9 : public std::enable_shared_from_this<DSMovie9> {
 public:
  DSMovie9();
  ~DSMovie9();

  /// The file lies on disk and has both a picture and a sound stream.
  platform::Result Open(std::string_view file_name);

  platform::Result Play();

  /// Closes the file.
  void Stop();

  bool IsPlaying() const { return playing_; }

  /// Presents the current picture again.
  void Repaint();

  void SetVolume(int attenuation);

  /// Hands the waiting events to `on_event`.
  void OnGraphEvent();

  /// Answers whether the player should handle the event too. It may call `StopMovie`.
  std::function<bool(MovieEvent)> on_event;

 private:
  platform::Result OpenEVR(std::string_view file_name);
  platform::Result OpenVMR9(std::string_view file_name);
  platform::Result OpenAs(std::string_view operation, std::string_view file_name);
  void Tick();

  std::unique_ptr<video::Player> player_;
  std::unique_ptr<MovieScreen> screen_;
  bool playing_ = false;
  bool completion_waiting_ = false;
};
