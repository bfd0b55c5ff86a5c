#include "scenario/save/snapshot.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"
#include "scenario/choice/replay_state.h"
#include "scenario/hooks.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/save/thumbnail.h"
#include "script/state/system_flags.h"

namespace {

constexpr math::Size full_size{256, 144};
constexpr math::Size reduced_size{32, 18};

/// Whatever takes longer, such as a slow pan, belongs to the scene and is not waited for.
constexpr double longest_transition = 3.0;

struct {
  bool hold = false;
  bool request = false;
  bool first_point = true;
  bool quiet = false;      ///< The frame is, so the queue may be written.
  std::vector<int> queue;  ///< Slots that wait for a thumbnail.

  std::string current_text;
  bool text_taken = false;  ///< The next text starts `current_text` anew.

  /// The virtual screen as it was, pixel for pixel. It is only shrunk into `capture` when a thumbnail is written, since
  /// an exact copy is a plain one for the driver, where a scaled one into another format has it build a shader first.
  Ref<D3DTexture> screen;
  Ref<D3DTexture> capture;
  bool reduced = false;
  bool has_snapshot = false;  ///< In `screen`.
  std::string snapshot_text;
} SnapshotState;

bool IsInTransition(const SceneVisual& visual) {
  return std::ranges::any_of(
      visual.layer ? visual.layer->commands : visual.sprite->commands,
      [](const VisualCommand& command) { return command.duration > 0 && command.duration <= longest_transition; });
}

/// One that outlived its device has lost its surface, and is made anew.
bool HasSurface(const D3DTexture* texture) { return texture && texture->Texture(); }

Ref<D3DTexture> CreateCaptureTexture(math::Size size) {
  for (const gfx::Format format : {gfx::Format::X1R5G5B5, gfx::Format::Unknown}) {
    if (Ref<D3DTexture> texture = D3D_CreateTexture(size, TextureUsage::RenderTarget, format, Pool::Default)) {
      return texture;
    }
  }
  return nullptr;
}

bool CopyVirtualScreen() {
  gfx::Device* device = D3D_Device();
  if (!device) return false;
  gfx::Texture& back_buffer = *device->back_buffer();
  const math::Rect area = math::intersection(VirtualScreenRect, back_buffer.bounds());
  Ref<D3DTexture>& screen = SnapshotState.screen;
  if (!HasSurface(screen.get()) || screen->TextureSize() != area.size() || screen->Format() != back_buffer.format()) {
    screen = D3D_CreateTexture(area.size(), TextureUsage::RenderTarget, back_buffer.format(), Pool::Default);
  }
  if (!HasSurface(screen.get())) return false;
  return succeeded(
      device->copy(back_buffer, area, *screen->Texture(), screen->Texture()->bounds(), gfx::Filter::Point));
}

/// Shrinks the copy of the screen into `capture`, at the size that the snapshot was taken for.
const D3DTexture* ReduceSnapshot() {
  gfx::Device* device = D3D_Device();
  const D3DTexture* screen = SnapshotState.screen.get();
  if (!device || !SnapshotState.has_snapshot || !HasSurface(screen)) return nullptr;
  const math::Size size = SnapshotState.reduced ? reduced_size : full_size;
  if (!HasSurface(SnapshotState.capture.get()) || SnapshotState.capture->ImageSize() != size) {
    SnapshotState.capture = CreateCaptureTexture(size);
  }
  const D3DTexture* capture = SnapshotState.capture.get();
  if (!HasSurface(capture)) return nullptr;
  const bool copied = succeeded(device->copy(*screen->Texture(), screen->Texture()->bounds(), *capture->Texture(),
                                             ClampThumbnailImage(*capture), gfx::Filter::Linear));
  return copied ? capture : nullptr;
}

}  // namespace

void UpdateSnapshotState() {
  const bool held = std::exchange(SnapshotState.hold, false);
  const bool busy = FindVisual(IsInTransition) || IsBattleUnreadyHook();
  SnapshotState.quiet = !busy && !held && !IsOverlayMenuOpenHook();
  if (SnapshotState.quiet) RequestSnapshot();
}

void FlushSaveThumbnails() {
  if (!std::exchange(SnapshotState.request, false)) return;
  SnapshotState.snapshot_text = SnapshotState.current_text;
  SnapshotState.text_taken = true;
  TakeSaveSnapshot();
  if (!std::exchange(SnapshotState.quiet, false)) return;
  for (auto& queue = SnapshotState.queue; !queue.empty(); queue.pop_back()) {
    DeleteThumbnail(queue.back());
    SaveThumbnailNow(queue.back());
  }
}

bool TakeSaveSnapshot() {
  // The first shrink has the driver build its shader. It is done here with the second snapshot, after the first frame
  // has been shown, and not in the middle of play when the first save needs it.
  if (SnapshotState.has_snapshot && !SnapshotState.capture) ReduceSnapshot();
  SnapshotState.reduced = SystemFlags.small_snapshots || AdvNude;
  return SnapshotState.has_snapshot = CopyVirtualScreen();
}

void MarkSnapshotPoint() {
  RequestSnapshot();
  SnapshotState.first_point = !SystemFlags.manual_snapshots;
}

void RequestSnapshot() {
  if (SnapshotState.first_point || !SystemFlags.manual_snapshots) SnapshotState.request = true;
}

void ForceSnapshotRequest() { SnapshotState.request = SnapshotState.first_point = true; }

void TakeSnapshotNow() {
  const gfx::Scoped automatic(SystemFlags.manual_snapshots, false);
  ForceSnapshotRequest();
  UpdateSnapshotState();
  FlushSaveThumbnails();
}

void HoldSnapshot() {
  SnapshotState.hold = true;
  SnapshotState.current_text.clear();
}

void AddSnapshotText(std::string_view text) {
  if (std::exchange(SnapshotState.text_taken, false) || Replay.running) SnapshotState.current_text.clear();
  SnapshotState.current_text += text;
}

void ResetSnapshotState() {
  SnapshotState.has_snapshot = false;
  SnapshotState.current_text.clear();
  SnapshotState.snapshot_text.clear();
  SnapshotState.queue.clear();
}

bool SaveThumbnailNow(int slot) {
  return WriteThumbnail(ReduceSnapshot(), slot, SnapshotState.reduced, SnapshotState.snapshot_text);
}

void QueueThumbnail(int slot) { SnapshotState.queue.push_back(slot); }
