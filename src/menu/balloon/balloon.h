#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "device/font/font_desc.h"
#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"

namespace balloon_flag {

constexpr uint32_t drawn = 0x1;        ///< In this frame.
constexpr uint32_t owner_draws = 0x4;  ///< `DrawAll` passes it over.
constexpr uint32_t may_leave_screen = 0x10000;
constexpr uint32_t tail_always_up = 0x1000000;
constexpr uint32_t tail_never_up = 0x2000000;
constexpr uint32_t centred = 0x4000000;  ///< On the anchor, rather than above or below it.

}  // namespace balloon_flag

enum class BalloonEvent {
  BeforeDraw = 1,  ///< Answer true to skip the drawing.
  AfterDraw = 2,   ///< Comes with the point where the text starts.
  Destroyed = 3,
};

/// A speech balloon: a frame cut from the image "balloon", a tail towards an anchor, and text. It shows for as long as
/// it lives, since the frame step draws every balloon that its owner has not. Main thread only.
///
///     std::unique_ptr<CBalloon> tip = CBalloon::Create({320, 200}, "First line/Second line");
class CBalloon {
 public:
  // Both answer null when the image is missing.

  /// Sized for its text, above the anchor if there is room. The default font is the bold message font.
  static std::unique_ptr<CBalloon> Create(math::Point anchor, std::string_view text,
                                          const std::optional<SFontDesc>& font = {});
  /// A bare frame around an area of this size, centred on its anchor, which its owner draws.
  static std::unique_ptr<CBalloon> CreatePlain(math::Size inner_size);

  /// Starts a frame: no balloon has been drawn yet.
  static void ClearDrawnMarks();
  static void DrawAll();
  /// At exit: no balloon is drawn by `DrawAll` any more.
  static void ClearAll();

  ~CBalloon() { Destroy(); }
  CBalloon(const CBalloon&) = delete;
  CBalloon& operator=(const CBalloon&) = delete;

  /// Lets go of everything and tells the callback, once. What is left draws nothing.
  void Destroy();

  math::Point GetPosition() const { return anchor_; }
  void SetPosition(math::Point anchor);
  void SetSize(math::Size inner_size);

  /// The size stays as it is.
  void SetText(std::string_view text) { text_ = text; }
  const std::string& GetText() const { return text_; }

  void Draw();

  uint32_t flags = 0;
  math::Rect rect;  ///< On the screen, without the tail. It is drawn further inside if it sticks out.
  bool text_enabled = true;
  bool no_tail = false;
  bool multi_line = false;  ///< Only "\n" breaks a line; otherwise "/" does too.
  std::optional<std::string> title;
  Ref<D3DTexture> picture;  ///< Shown at the lower left.
  std::function<bool(CBalloon&, BalloonEvent, math::Point)> callback;

 private:
  static constexpr int32_t picture_tiles = 4;  ///< The picture is this many tiles wide and high.

  explicit CBalloon(Ref<D3DTexture> frame);
  static std::unique_ptr<CBalloon> CreateWithFrame();

  math::Size TileSize() const;
  std::string_view LineBreaks() const { return multi_line ? "\n" : "\n/"; }
  bool Notify(BalloonEvent event, math::Point point = {});
  void FitToText();
  void Place(math::Size size);

  math::Point TextStart() const;
  void DrawFrame() const;
  void DrawTail() const;
  void DrawContents() const;
  void DrawTexts() const;

  Ref<D3DTexture> frame_;  ///< Null once it is destroyed.
  Ref<D3DFont> font_;
  math::Point anchor_;
  int32_t line_height_ = 1;
  std::string text_;
};
