/*
 * Turns menu events into the outcomes of a camp list or question, and leaves the actual work to
 * the callbacks passed in. Both handlers test a confirm with IsCampSelection before they fetch the
 * row, since the event's value may be no valid row. Other events return false and change nothing.
 */
#include "camp/frame/camp_answers.h"

#include "camp/frame/camp_screen.h"
#include "platform/text/sjis.h"

namespace {

/// The id of a question's "はい" row.
constexpr intptr_t yes_id = 1;

}  // namespace

bool AnswerCampList(CMenuWindow& window, const MenuEvent& event,
                    const std::function<void(const CMenuWindowItem&)>& choose, const std::function<void()>& close) {
  switch (event.code) {
    case MenuCode::Confirm: {
      if (!IsCampSelection(window, event)) return false;
      const CMenuWindowItem& row = window.GetItem(event.value);
      if (row.value != camp_back_id) {
        // No sound here, unlike the back row: a choice may still be refused, and then has a
        // different one.
        choose(row);
        return false;
      }
      PlayCampConfirm();
      close();
      return true;
    }
    case MenuCode::Cancel:
      PlayCampCancel();
      close();
      return true;
    default: return false;
  }
}

void AddCampYesNo(CGameMenu& question) {
  CMenuWindow* window = question.ColumnWindow(0);
  window->AddItem(CampCommandRow("はい"_sjis, yes_id));
  window->AddItem(CampCommandRow("いいえ"_sjis, camp_back_id));
  // Rows count from 0, so a confirm without moving the cursor declines.
  window->MoveCursorTo(1);
  question.Focus();
}

bool AnswerCampQuestion(CMenuWindow& window, const MenuEvent& event, CGameMenu& question,
                        const std::function<void()>& yes) {
  if (event.code == MenuCode::Confirm && IsCampSelection(window, event)) {
    PlayCampConfirm();
    if (window.GetItem(event.value).value != camp_back_id) {
      // Closing the question is left to `yes`; only the declining paths close it here.
      yes();
    } else {
      CloseToParent(question);
    }
    return true;
  }
  if (event.code == MenuCode::Cancel) {
    PlayCampCancel();
    CloseToParent(question);
    return true;
  }
  return false;
}
