#pragma once

#include <string_view>

#include "device/movie/movie_player.h"
#include "platform/result.h"

// The one movie of the program, for the main thread.
//
//     if (failed(PlayMovie(GetResourcePath(ResourceKey::Movie, name)))) return;
//     CurrentMovie()->on_event = [](MovieEvent) { StopMovie(); return false; };
//     CurrentMovie()->Play();
//     SetMovieVolume(attenuation);

/// Opens a movie in place of any other. It starts with `DSMovie9::Play`.
platform::Result PlayMovie(std::string_view file_name);

/// Closes the movie, if there is one, and gives back the screen mode.
void StopMovie();

bool IsMoviePlaying();

/// The player since `PlayMovie`, even if the file did not open; null after `StopMovie`.
DSMovie9* CurrentMovie();

/// `DSMovie9::SetVolume` when there is a player.
void SetMovieVolume(int attenuation);
