/*
 * Shows the memo in a working editor, either in place of the game's picture or in a full-screen
 * dialog. MemoEditor loads the text when it is built and saves it when it is destroyed, so taking
 * down either form writes the memo. The editor's keys only post commands: to the main window in
 * the first form, and in the second to a target that Run handles inside its modal loop.
 */
#include "app/disguise/note_pad.h"

#include <QBoxLayout>
#include <QDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QShortcut>

#include "app/dialogs/form/controls.h"
#include "app/disguise/memo.h"
#include "base/screen/window_messages.h"
#include "platform/host/desktop/qt_menu_bar.h"
#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"

using platform::host;
using platform::Menu;
using platform::Message;
using platform::MessageTarget;

namespace {

constexpr int editor_font_height = 14;

const std::string& NotePadTitle() { return "無題 - メモ帳"_sjis; }

// The "F1" here is only a label. The key itself is bound in MemoEditor and posts `disguise`, where
// this entry has `end_disguise`; Run accepts both.
Menu NotePadMenu() {
  return {{{.text = "ファイル(&F)"_sjis, .submenu = {{{"終了(&X)"_sjis, command_id::exit}}}},
           {"編集(&E)"_sjis},
           {"書式(&O)"_sjis},
           {"表示(&V)"_sjis},
           {.text = "ヘルプ(&H)"_sjis, .submenu = {{{"元に戻す(&R)\tF1"_sjis, command_id::end_disguise}}}}}};
}

/// Holds the memo while it lives, and posts the commands of its two keys to `owner`.
class MemoEditor final : public QPlainTextEdit {
 public:
  // The shortcuts keep a reference to `owner`, which must therefore outlive the editor.
  MemoEditor(QWidget& parent, const MessageTarget& owner) : QPlainTextEdit(&parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(FixedPitchFont(editor_font_height));
    setPlainText(QString::fromStdU16String(LoadMemo()));
    moveCursor(QTextCursor::End);
    const auto bind = [&](QKeySequence key, uint32_t command) {
      new QShortcut(key, this, [&owner, command] { owner.post(CommandMessage(command)); });
    };
    bind(Qt::Key_F1, command_id::disguise);
    bind(Qt::ALT | Qt::Key_F4, command_id::exit);
  }

  /// The plain text of the toolkit would have blanks for no-break spaces.
  ~MemoEditor() override {
    // The raw text parts its lines with U+2029 and U+2028. Both become '\n' here, and SaveMemo
    // then makes the line ends uniform.
    SaveMemo(document()
                 ->toRawText()
                 .replace(QChar::ParagraphSeparator, '\n')
                 .replace(QChar::LineSeparator, '\n')
                 .toStdU16String());
  }

 private:
  void showEvent(QShowEvent* event) override {
    QPlainTextEdit::showEvent(event);
    setFocus();
    ensureCursorVisible();
  }
};

class TDISGUISE_NOTEPAD_WINDOW final : public TDISGUISE_NOTEPAD {
 public:
  explicit TDISGUISE_NOTEPAD_WINDOW(QMainWindow& frame)
      : picture_(*frame.centralWidget()), editor_(frame, MainWindow()) {
    host().window().set_menu(&menu_);
    editor_.setGeometry(picture_.geometry());
    picture_.hide();
    editor_.show();
  }

  ~TDISGUISE_NOTEPAD_WINDOW() override {
    // This runs before the members are destroyed, so the window never keeps a pointer to a dead
    // `menu_`.
    host().window().set_menu(game_menu_);
    picture_.show();
    picture_.setFocus();
  }

  // The picture is hidden behind the editor, so there is no frame to show.
  bool Present() override { return false; }

 private:
  // Read before the constructor's body puts `menu_` in its place.
  Menu* game_menu_ = host().window().menu();
  Menu menu_ = NotePadMenu();
  QWidget& picture_;
  // The frame is its Qt parent as well, so the disguise must be destroyed before the frame, or the
  // frame would delete this member. Being last, it goes first and saves the memo before the base
  // class restores title and sound.
  MemoEditor editor_;
};

/// Escape and the close box only ask for the way out.
class EditorWindow final : public QDialog {
 public:
  explicit EditorWindow(const MessageTarget& owner) : QDialog(platform::dialog_parent()), owner_(owner) {
    setWindowTitle(platform::to_qt(NotePadTitle()));
    auto* bar = new platform::QtMenuBar(owner);
    bar->attach(&menu_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setMenuBar(bar);
    column->addWidget(new MemoEditor(*this, owner));
    // Lays the dialog over the game's window first, so that it fills the same screen.
    if (parentWidget()) setGeometry(parentWidget()->geometry());
    setWindowState(Qt::WindowFullScreen);
  }

 private:
  // QDialog comes here for Escape and for closing. As the base is not called, the dialog stays
  // open until Run accepts it.
  void reject() override { owner_.post(CommandMessage(command_id::exit)); }

  const MessageTarget& owner_;
  Menu menu_ = NotePadMenu();
};

}  // namespace

TDISGUISE_NOTEPAD::TDISGUISE_NOTEPAD() : TDISGUISE(NotePadTitle(), QStyle::SP_FileIcon) {}

std::unique_ptr<TDISGUISE> MakeWindowedNotePad() {
  auto* frame = qobject_cast<QMainWindow*>(platform::dialog_parent());
  return frame ? std::make_unique<TDISGUISE_NOTEPAD_WINDOW>(*frame) : nullptr;
}

NotePadEnd TDISGUISE_NOTEPAD_FULLSCREEN::Run() {
  NotePadEnd end = NotePadEnd::Restore;
  // Declared before the window, whose shortcuts and menu bar refer to it, and so destroyed after
  // it.
  MessageTarget commands;
  EditorWindow window(commands);
  commands.set_procedure([&](const Message& message) {
    const uint32_t command = message.id == message_id::command ? message.wparam : 0;
    const bool quit = command == command_id::exit;
    const bool restore = command == command_id::disguise || command == command_id::end_disguise;
    // A refused exit does not go on to the other question, and after either refusal the editor
    // simply stays open.
    if (quit ? ConfirmQuit("メモ帳"_sjis) : restore && ConfirmRestore()) {
      end = quit ? NotePadEnd::Quit : NotePadEnd::Restore;
      window.accept();
    }
    return 0;
  });
  editor_ = &window;
  window.exec();
  editor_ = nullptr;
  // The window is destroyed on return, so the memo is saved before the caller removes the
  // disguise.
  return end;
}

bool TDISGUISE_NOTEPAD_FULLSCREEN::OnMessage(const Message& message) {
  if (!editor_ || message.wparam == platform::deactivated) return false;
  // Activating the covered game window hands the activation on to the editor. `activate_app` is
  // consumed without that.
  if (message.id == message_id::activate) editor_->activateWindow();
  return message.id == message_id::activate || message.id == message_id::activate_app;
}
