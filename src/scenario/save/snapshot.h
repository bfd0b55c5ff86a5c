#pragma once

#include <string_view>

#include "base/object/hook.h"

// A save may fall into the middle of a transition. So the screen is copied in every quiet frame, and a thumbnail is
// made from such a copy: the last one before the player saves, or the first one after an automatic save.

/// A battle is on the process stack, and is not ready to be shown.
inline Hook<bool()> IsBattleUnreadyHook;

/// Once a frame, after the pictures have advanced: asks for a snapshot if the frame is quiet.
void UpdateSnapshotState();

/// If a snapshot has been asked for, takes it and, in a quiet frame, writes the thumbnails that wait for one.
void FlushSaveThumbnails();

/// Copies the virtual screen. A failure leaves no snapshot.
bool TakeSaveSnapshot();

/// The screen has reached a state that would do. With `manual_snapshots`, only the first such point after
/// `ForceSnapshotRequest` counts.
void MarkSnapshotPoint();

/// The same, but the next point counts too.
void RequestSnapshot();

void ForceSnapshotRequest();

/// Takes one now, even with `manual_snapshots`.
void TakeSnapshotNow();

/// The next frame is not a quiet one, and the text gathered for it is dropped.
void HoldSnapshot();

/// Each text that the message window shows.
void AddSnapshotText(std::string_view text);

/// Drops the snapshot, its texts and the thumbnails that wait.
void ResetSnapshotState();

/// From the last snapshot. Without one the slot is left without a thumbnail.
bool SaveThumbnailNow(int slot);

/// From the next quiet frame.
void QueueThumbnail(int slot);
