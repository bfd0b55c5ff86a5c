/*
 * Shows questions and notices as small menus on the overlay stack. The text becomes rows that
 * cannot be picked, followed by the buttons; the player's choice closes the box and is then handed
 * to the caller's function. A notice is the same box with one button.
 */
#include "frontend/overlay/message_box.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "device/sound/system_sounds.h"
#include "frontend/overlay/front_menu.h"
#include "platform/text/split.h"

namespace {

// Only `yes_answer` counts as a yes; the OK of a notice carries it too.
enum BoxAnswer : intptr_t { no_answer = 0, yes_answer = 1, no_answer_given = 2 };

constexpr uint32_t question_colour = 0xFFFFE0A0;

class CMessageBox final : public COverlayMenu {
 public:
  CMessageBox(OverlayKind kind, std::function<void(bool)> answer) : COverlayMenu(kind), answer_(std::move(answer)) {}

  void Open(std::string_view text, bool question) {
    menu_ = MakeFrontMenu([this](menu2::CMenu2& menu, bool decided, std::optional<menu2::GridT> cell, bool) {
      // A cancelled menu gives no item, which is answered as a no.
      const menu2::CMenu2Item* item = decided && cell ? menu.GetItem(*cell) : nullptr;
      Answer(item && item->value == yes_answer);
    });
    for (const std::string_view line : sjis::split(text, "/\n", sjis::EmptyPieces::Drop)) {
      menu_->Items().push_back(TextRow(fmt::format(" {} ", line), question_colour));  // Clear of the frame.
    }
    using menu2::cell_flag::align_centre;
    menu_->Items().emplace_back(align_centre, question ? " Yes " : " OK ", yes_answer);
    if (question) menu_->Items().emplace_back(align_centre, " No ", no_answer_given);
    // Puts the cursor on Yes or OK. A question of one line has 3 rows, so 3 - 1 - 1 gives row 1,
    // the Yes; a notice of one line has 2, and 2 - 0 - 1 gives row 1, the OK.
    menu_->SetCursor({0, menu_->GetRowCount() - (question ? 1 : 0) - 1});
  }

  void OnClose(int) override { menu_.reset(); }

 private:
  void Answer(bool yes) {
    PlaySystemSound(yes ? SystemSound::Confirm : SystemSound::Cancel);
    // Moved out first, because closing may destroy this box and its members. The answer runs when
    // the box is off the stack, so it may open another.
    std::function<void(bool)> answer = std::move(answer_);
    CloseOverlayMenu(*this);  // May be the last reference.
    if (answer) answer(yes);
  }

  std::function<void(bool)> answer_;
  std::shared_ptr<menu2::CMenu2> menu_;
};

void OpenBox(std::string_view text, std::function<void(bool)> answer, OverlayKind kind, bool question) {
  auto box = std::make_shared<CMessageBox>(kind, std::move(answer));
  // Must come before `Open`: the push raises the floor of the widget groups, and a menu made
  // earlier would lie beneath it.
  PushOverlayMenu(box);
  box->Open(text, question);
}

}  // namespace

void AskOverlayQuestion(std::string_view text, std::function<void(bool yes)> answer, OverlayKind kind) {
  OpenBox(text, std::move(answer), kind, true);
}

// `dismissed` runs whether the player picks OK or cancels.
void ShowOverlayNotice(std::string_view text, std::function<void()> dismissed) {
  OpenBox(
      text,
      [dismissed = std::move(dismissed)](bool) {
        if (dismissed) dismissed();
      },
      OverlayKind::MessageBox, false);
}
