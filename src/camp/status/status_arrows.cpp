/*
 * Lets the player step to the previous or next unit by key, mouse button, pad button or two arrows
 * on the screen, and places the pointer on arrows and rows. The arrow areas are fixed on the
 * virtual screen and converted at each call, so drawing, hit test and pointer placement agree even
 * after the screen's scale changes. Without an input device no step is reported.
 */
#include "camp/status/status_arrows.h"

#include <initializer_list>

#include "base/screen/screen.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/input/input.h"
#include "device/input/pad_input.h"
#include "platform/gfx/scoped.h"
#include "platform/host/host.h"
#include "platform/host/input_devices.h"
#include "platform/math/convert.h"
#include "platform/math/measure.h"

namespace {

// On the virtual screen.
constexpr math::Rect left_arrow_area{44, 218, 116, 282};
// The left area mirrored about x = 512: 1024 - 116 = 908 and 1024 - 44 = 980. Moving one arrow
// means moving both.
constexpr math::Rect right_arrow_area{908, 218, 980, 282};
// Keeps the pointer above the area's bottom edge instead of on it. It is applied after the
// conversion to the back buffer, so it does not grow with the scale.
constexpr int32_t pointer_lift = 2;

constexpr int previous_mouse_button = mouse_button::extra_1, next_mouse_button = mouse_button::extra_2;
constexpr int previous_pad_button = pad_button::left_shoulder, next_pad_button = pad_button::right_shoulder;

const DIApplication* Input() { return DIApplication::Instance(); }

math::Rect OnBackBuffer(const math::Rect& area) {
  // Only the scaled part is truncated, then the offset is added: at a scale of 1.5 and an offset
  // of 100, 44 becomes 100 + 66 = 166.
  const auto at = [](int32_t value, int32_t offset) { return offset + math::truncate(value * ScreenScale); };
  return {at(area.left, VirtualScreenRect.left), at(area.top, VirtualScreenRect.top),
          at(area.right, VirtualScreenRect.left), at(area.bottom, VirtualScreenRect.top)};
}

/// The sheet holds the left arrow in its left half and the right one in its right half, whatever its size.
math::RectF SheetPart(const D3DTexture& sheet, bool right_half) {
  const math::Size size = sheet.ImageSize();
  // Halved as a float, so an odd width splits evenly: 101 gives 50.5.
  const float half = static_cast<float>(size.width) / 2, height = static_cast<float>(size.height);
  return right_half ? math::RectF{half, 0, 2 * half, height} : math::RectF{0, 0, half, height};
}

bool Fires(const DIApplication& input, int key, int mouse, int pad) {
  return input.keys.Fires(key) || input.mouse_buttons.Fires(mouse) || input.pad_buttons.Fires(pad);
}

bool DecisionPressed(const DIApplication& input) {
  return input.keys.Pressed(scan_code::enter) || input.keys.Pressed(scan_code::numpad_enter) ||
         input.mouse_buttons.Pressed(mouse_button::left) || input.pad_buttons.Pressed(pad_button::a) ||
         input.pad_buttons.Pressed(pad_button::y);
}

void WarpPointer(math::Point point) { platform::host().window().warp_pointer(point); }

math::Point AboveBottomMiddle(const math::Rect& area) {
  return {area.left + area.width() / 2, area.bottom - pointer_lift};
}

}  // namespace

math::Rect StatusLeftArrow() { return OnBackBuffer(left_arrow_area); }
math::Rect StatusRightArrow() { return OnBackBuffer(right_arrow_area); }

UnitStep SteppingKeys() {
  const DIApplication* input = Input();
  if (!input) return UnitStep::None;
  // Previous is tested first and wins when both directions fire at once.
  if (Fires(*input, scan_code::home, previous_mouse_button, previous_pad_button)) return UnitStep::Previous;
  if (Fires(*input, scan_code::end, next_mouse_button, next_pad_button)) return UnitStep::Next;
  return UnitStep::None;
}

UnitStep SteppingByArrows() {
  const DIApplication* input = Input();
  for (const auto& [area, step] :
       {std::pair{StatusLeftArrow(), UnitStep::Previous}, std::pair{StatusRightArrow(), UnitStep::Next}}) {
    if (!PointerOn(area)) continue;
    // The cursor changes on hovering alone, even without an input device; a step also needs a
    // decision button. The first area under the pointer ends the search.
    CursorState = cursor_state::over_target;
    return input && DecisionPressed(*input) ? step : UnitStep::None;
  }
  return UnitStep::None;
}

void DrawStatusArrows(const D3DTexture& sheet) {
  gfx::State& state = D3D_State();
  // Both settings are changed only for the two quads; the scoped objects put the old values back
  // on return.
  const gfx::Scoped blend(state.blend.enabled, true);
  const gfx::Scoped depth(state.depth.test, false);
  sheet.DrawQuad(math::RectF::from(StatusLeftArrow()), SheetPart(sheet, false));
  sheet.DrawQuad(math::RectF::from(StatusRightArrow()), SheetPart(sheet, true));
}

void PointAtLeftArrow() { WarpPointer(AboveBottomMiddle(StatusLeftArrow())); }
void PointAtRightArrow() { WarpPointer(AboveBottomMiddle(StatusRightArrow())); }

// One pixel inside the right edge: a row from 100 to 300 puts the pointer at x = 299.
void PointAtRowEnd(const math::Rect& row) { WarpPointer({row.right - 1, row.top + row.height() / 2}); }
void PointAtRow(const math::Rect& row) { WarpPointer(math::centre(row)); }

// The area must be in the pointer's own coordinates, as StatusLeftArrow and StatusRightArrow
// return it; the virtual-screen constants would be off at any other scale or offset.
bool PointerOn(const math::Rect& area) { return area.contains(platform::host().input().pointer()); }
