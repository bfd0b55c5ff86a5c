#include "camp/frame/camp_answers.h"

#include "camp/frame/camp_screen.h"

bool AnswerCampList(CMenuWindow& window, const MenuEvent& event,
                    const std::function<void(const CMenuWindowItem&)>& choose, const std::function<void()>& close) {
  switch (event.code) {
    case MenuCode::Confirm: {
      if (!IsCampSelection(window, event)) return false;
      const CMenuWindowItem& row = window.GetItem(event.value);
      if (row.value != camp_back_id) {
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
