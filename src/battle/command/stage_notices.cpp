#include "battle/command/stage_notices.h"

#include <memory>

#include "battle/command/text_ids.h"
#include "battle/hud/text_format.h"
#include "battle/system/system.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::phase::manual {
namespace {

/// The battle whose notice has shown; a new battle is never taken for it.
std::weak_ptr<core::core_t> noticed_battle;

std::string_view text_or(const basic_string_t& text, int32_t default_id) {
  return text.size() > 0 ? text.view() : get_bt_text_entry(default_id).view();
}

}  // namespace

void show_stage_notices(system_t& system) {
  if (system.stage_title.size() > 0) ShowNoticeHook(system, notice_kind::stage_title, system.stage_title);
  const std::string texts = format_bt_text(get_bt_text_entry(text_id::stage_texts_format).view(),
                                           {text_or(system.stage_texts[0], text_id::default_first_stage_text),
                                            text_or(system.stage_texts[1], text_id::default_second_stage_text)});
  ShowNoticeHook(system, notice_kind::stage_texts, basic_string_t(texts));
}

void show_stage_notices_once(system_t& system) {
  const std::shared_ptr<core::core_t> battle = system.shared_from_this();
  if (noticed_battle.lock() == battle) return;
  noticed_battle = battle;
  show_stage_notices(system);
}

}  // namespace velmo::battle::phase::manual
