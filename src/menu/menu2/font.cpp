#include "menu/menu2/font.h"

#include "vlib/thread/critical_section.h"

namespace menu2 {

Ref<D3DFont> MakeFont(int32_t height, FontFamily style, float vertical_offset, uint32_t flags) {
  static velmo::critical_section_t section;
  const velmo::scoped_lock_t lock(section);

  SFontDesc desc = InitLogFont(style, {.height = height});
  desc.vertical_offset = vertical_offset;
  desc.flags |= flags;
  const auto [result, font] = D3D_CreateFont(desc);
  return succeeded(result) ? font : Ref<D3DFont>();
}

}  // namespace menu2
