#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "vlib/node/drawer.h"
#include "vlib/node/inputter.h"
#include "vlib/text/basic_string.h"

namespace velmo {

/// A developer's view over a scene. While holding the menu key, type "debugdraw" to switch it on or off, and an entry's
/// key followed by "visible" to show or hide that entry. Entry 't' is a panel with a line from each text provider.
///
///     id = core.overlay.add_provider([this] { return basic_string_t::format("units %d", count()); });
class debug_t final : public inputter::node_t, public drawer::node_t {
 public:
  struct entry_t {
    static constexpr int32_t drawn = 1;

    std::function<void()> callback;
    int32_t kind = drawn;
    bool visible = true;
  };

  /// An empty text gives no line.
  using provider_t = std::function<basic_string_t()>;

  debug_t();
  debug_t(const debug_t&) = delete;
  debug_t& operator=(const debug_t&) = delete;

  void input(core::step_input_t& step) override;
  void draw(const graphic::view_t& view) override;

  /// Returns its id, or 0 for an empty function. The first provider's line is the lowest.
  uint32_t add_provider(provider_t provider);
  void remove_provider(uint32_t id) { providers_.erase(id); }

  bool enabled() const { return enabled_; }

  /// Of the text panel as it was drawn last, in pixels.
  int32_t panel_height() const { return panel_height_; }

  std::map<char, entry_t> entries;

 private:
  void toggle_typed_entry();
  std::vector<basic_string_t> collect_lines() const;
  bool ensure_font();
  void draw_text_panel();

  bool enabled_ = false;
  int32_t panel_height_ = 0;
  std::map<uint32_t, provider_t> providers_;
  Ref<D3DFont> font_;
};

}  // namespace velmo
