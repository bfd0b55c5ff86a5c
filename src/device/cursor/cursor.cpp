/*
 * Keeps the mouse pointer in step with the requested state and cursor set, either as a picture
 * handed to the window or as a texture the game draws. SetCursorState records a request, and
 * UpdateCursor advances the animation and rebuilds the picture when state, frame or set has
 * changed. ShowHardwareCursor passes the result to the window, while DrawCursor paints the
 * texture. `shown` remembers what was last put up, and ReleaseCursorImages clears it so that the
 * next update starts afresh.
 */
#include "device/cursor/cursor.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/cursor/cursor_table.h"
#include "device/graphics/application.h"
#include "device/graphics/cursor_images.h"
#include "device/graphics/resources/plane.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "platform/result.h"

using platform::host;
using platform::PointerShape;

namespace {

/// What the pointer looks like now.
struct ShownCursor {
  std::optional<int32_t> set;
  // As a shown state, refresh means that nothing valid is up, so UpdateCursor cannot take its
  // early return.
  int32_t state = cursor_state::refresh;
  double clock = 0;
  Ref<D3DPlane> sheet;  ///< The set's image, as a surface.
  PointerShape hardware{PointerShape::Hidden};
  bool hardware_visible = false;
};

ShownCursor shown;
bool hardware_wanted = true;
/// The picture that was last loaded in vain. It is tried again at every update once it is there, but logged once.
std::string failed_sheet;

int32_t FrameAt(double clock, CursorSet::Animation animation) {
  if (animation.frames < 2 || animation.interval == 0) return 0;
  // The interval is in milliseconds, the clock in seconds. With 4 frames of 100 ms, a clock of
  // 0.95 is in step 9 and shows frame 1. The test above also prevents a division by zero.
  return math::truncate(std::fmod(std::trunc(clock / (animation.interval / 1000.0)), animation.frames));
}

bool IsKnownState(int32_t state) { return state >= 0 && state < cursor_states; }

void ShowSystemCursor(int32_t state) {
  const bool visible = state != cursor_state::hidden && state != cursor_state::refresh;
  // Without the texture DrawCursor paints nothing, so the game's picture and the system's arrow do
  // not appear together.
  SoftwareCursorTexture = nullptr;
  shown.hardware_visible = false;
  host().window().set_pointer_shape({visible ? PointerShape::Arrow : PointerShape::Hidden});
}

/// The system takes pictures of full colour; one that the game draws needs only a bit of alpha.
gfx::Format CellFormat() { return HWCursor ? gfx::Format::A8R8G8B8 : gfx::Format::A1R5G5B5; }

bool LoadSheet(const CursorSet& set) {
  if (shown.sheet) return true;
  const std::string path = GetResourcePath(ResourceKey::Picture, set.image);
  const bool failed_before = path == failed_sheet;
  // After a failure the file must exist before another load is tried, and that load runs with the
  // log quieted. A success clears the remembered path, so a later failure is logged again.
  if (failed_before && !FindFile(path)) return false;
  std::optional<QuietLog> quiet;
  if (failed_before) quiet.emplace();
  auto [sheet, result] = D3D_LoadPlane(path, PlaneKind::Surface, {.format = CellFormat()});
  failed_sheet = succeeded(result) ? std::string() : path;
  if (succeeded(result)) shown.sheet = std::move(sheet);
  return shown.sheet != nullptr;
}

std::optional<platform::Image> CutCell(math::Size cell, int32_t column, int32_t frame) {
  const math::Size sheet = shown.sheet->image_size;
  // States are columns and frames are rows. With cells of 32 by 32 on a sheet 256 wide, columns 0
  // to 7 exist, and column 2 in frame 1 is cut at (64, 32). Testing the width first avoids
  // dividing by zero.
  if (cell.width <= 0 || column >= sheet.width / cell.width) return std::nullopt;
  if (cell.height <= 0 || frame >= sheet.height / cell.height) return std::nullopt;
  return shown.sheet->Surface()->read().cropped(math::Rect::at({column * cell.width, frame * cell.height}, cell));
}

/// Logs what failed, and lets the next update start again from nothing.
bool FailCursorStep(platform::Result result) {
  LogPrintf("%s", result_name(result));
  ReleaseCursorImages();
  return false;
}

bool FillSoftwareCursor(const platform::Image& cell) {
  // The texture is created for the first cell and rewritten for later ones, until the images are
  // released.
  if (!SoftwareCursorTexture) {
    SoftwareCursorTexture = D3D_CreateTexture(cell.size(), TextureUsage::Plain, CellFormat(), Pool::Default);
    if (!SoftwareCursorTexture) return false;
    SoftwareCursorTexture->SetName("SW Cursor");
  }
  if (!SoftwareCursorTexture->Texture()) return FailCursorStep(platform::Result::InvalidCall);
  SoftwareCursorTexture->Texture()->write(cell);
  return true;
}

bool FillHardwareCursor(const platform::Image& cell, math::Point hot_spot) {
  if (!HardwareCursorPlane) {
    if (const platform::Result result = CreateCursorSurface(cell.size(), CellFormat()); failed(result)) {
      return FailCursorStep(result);
    }
  }
  if (const platform::Result result = HardwareCursorPlane->CopyIntoSurface(cell); failed(result)) {
    return FailCursorStep(result);
  }
  // This only prepares the shape; ShowHardwareCursor hands it to the window.
  shown.hardware = {PointerShape::Picture, HardwareCursorPlane->Surface()->read(), hot_spot};
  return true;
}

bool ShowCell(const CursorSet& set, int32_t column, int32_t frame) {
  if (!LoadSheet(set)) return false;
  const auto cell = CutCell(set.cell, column, frame);
  if (!cell) return FailCursorStep(platform::Result::InvalidCall);
  return HWCursor ? FillHardwareCursor(*cell, set.hot_spots[column]) : FillSoftwareCursor(*cell);
}

}  // namespace

void SetCursorState(int32_t state) {
  if (state != cursor_state::refresh) {
    CursorState = state;
    return;
  }
  // A refresh keeps CursorState and marks the shown picture as stale. The update with step 0 then
  // rebuilds it at once without advancing the animation.
  shown.state = cursor_state::refresh;
  UpdateCursor(0);
}

bool UpdateCursor(double step) {
  if (Windowed && !host().window().pointer_in_window()) return false;
  if (shown.set != CursorImage) {
    // ReleaseCursorImages resets CursorState, so the request is saved and put back around it.
    const int32_t requested = CursorState;
    ReleaseCursorImages();
    CursorState = requested;
  }

  const int32_t state = DisguiseActive ? cursor_state::hidden : CursorState;
  const int32_t column = state == cursor_state::refresh ? 0 : state;
  const CursorSet* set = IsKnownState(state) ? CurrentCursorSet() : nullptr;
  const CursorSet::Animation animation = set ? set->animations[column] : CursorSet::Animation();
  // Frames before and after the step are compared, so the picture is rebuilt only when the
  // animation moves on.
  const int32_t previous_frame = FrameAt(shown.clock, animation);
  if (set) shown.clock += step;
  const int32_t frame = FrameAt(shown.clock, animation);
  if (shown.state != cursor_state::refresh && state == shown.state && frame == previous_frame) return true;

  if (!set) {
    ShowSystemCursor(state);
  } else if (!ShowCell(*set, column, frame)) {
    return false;
  }
  // Recorded only after success; a failed step returns earlier and is tried again at the next
  // update.
  shown.state = state;
  shown.set = CursorImage;
  // Forced, because a new picture must reach the window even if the visibility is unchanged. With
  // a software cursor the stored shape is still Hidden, which keeps the system's pointer away.
  ShowHardwareCursor(hardware_wanted, true);
  return true;
}

void ShowHardwareCursor(bool wanted, bool force) {
  hardware_wanted = wanted;
  if (!CurrentCursorSet() || !IsKnownState(shown.state)) return;
  const bool visible = wanted && shown.state != cursor_state::hidden;
  if (std::exchange(shown.hardware_visible, visible) == visible && !force) return;
  host().window().set_pointer_shape(visible ? shown.hardware : PointerShape{PointerShape::Hidden});
}

void DrawCursor() {
  const CursorSet* set = CurrentCursorSet();
  const math::Point pointer = host().input().pointer();
  if (!SoftwareCursorTexture || DialogMode || !set || !IsKnownState(CursorState)) return;
  if (pointer.x < 0 || pointer.y < 0) return;
  D3D_State().blend = {.enabled = true, .color = gfx::alpha_blending};
  // The hot spot must lie on the pointer: a pointer at (100, 80) with hot spot (4, 2) puts the
  // corner at (96, 78).
  const math::Point corner = pointer - set->hot_spots[CursorState];
  DrawSoftwareCursor(corner.x, corner.y);
}

void ReleaseCursorImages() {
  // hardware_wanted and failed_sheet lie outside this record and survive, so the wish for
  // visibility and the logging of a bad picture once outlast a release.
  shown = {};
  SoftwareCursorTexture = nullptr;
  HardwareCursorPlane = nullptr;
  CursorState = cursor_state::refresh;
  host().window().set_pointer_shape({PointerShape::Hidden});
}
