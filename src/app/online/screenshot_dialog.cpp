/*
 * Fetches the posting rules from the server, shows them in a modal form, and uploads a saved
 * picture together with the title and spoiler mark entered there. The form opens only when the
 * rules' text begins with '*'; any other text is shown as an error. Sending runs inside the form's
 * own button handler and blocks there, so the form stays up until the reply has been told, and
 * then closes.
 */
#include "app/online/screenshot_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

#include "base/net/info_service.h"
#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace {

using platform::from_qt;
using platform::host;
using platform::to_qt;

constexpr int title_length = 140;
constexpr size_t title_bytes = 4096;
constexpr int success = 100;
constexpr int least_width = 420;

void ShowConnectionFailure() {
  host().ask({.text =
                  "サーバーとの接続に失敗しました。\nネットワーク接続に異常がなければ\nしばらく間を空けてから試してみて"
                  "ください。"_sjis,
              .caption = "エラー"_sjis,
              .icon = platform::BoxIcon::Error});
}

/// Tells how the upload went: the reply's first word is its code, and the rest of that line its message.
void ShowUploadReply(const std::optional<std::string>& reply) {
  // A missing reply becomes an empty line, and an empty token makes strtol return 0, so it ends in
  // the same box as a failed connection. "100 Done" followed by more lines gives the code 100 and
  // the message "Done".
  std::string_view line = reply ? std::string_view(*reply) : std::string_view();
  line = line.substr(0, line.find("\r\n"));
  const size_t start = line.find_first_not_of(' ');
  const size_t end = start == std::string_view::npos ? start : line.find(' ', start);
  const std::string token(start == std::string_view::npos ? "" : line.substr(start, end - start));
  const long code = std::strtol(token.c_str(), nullptr, 10);
  // Without a blank after the code there is no message, and the box shows an empty text.
  const std::string message(end == std::string_view::npos ? "" : line.substr(end + 1));
  // A reply that does not start with a number also reads as 0 and lands here. Negative codes and
  // those above 100 go on to the error box with the server's own message.
  if (code >= 0 && code < success) return ShowConnectionFailure();
  host().ask({.text = message,
              .caption = code == success ? "お知らせ"_sjis : "エラー"_sjis,
              .icon = code == success ? platform::BoxIcon::Information : platform::BoxIcon::Error});
}

class PostScreenshotDialog final : public QDialog {
 public:
  PostScreenshotDialog(std::string_view screenshot, std::string_view rules)
      : QDialog(platform::dialog_parent()), screenshot_(screenshot) {
    setWindowTitle(to_qt("スクリーンショットの投稿"_sjis));
    auto* layout = new QVBoxLayout(this);
    // The window follows its content, so it also resizes when Send replaces the rules with the
    // upload notice.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    rules_ = new QLabel(to_qt(rules));
    rules_->setWordWrap(true);
    // Without this QLabel would guess the format, and rules that look like markup would be drawn
    // as rich text.
    rules_->setTextFormat(Qt::PlainText);
    rules_->setMinimumWidth(least_width);
    layout->addWidget(rules_);

    auto* row = new QHBoxLayout;
    label_ = new QLabel(to_qt("タイトル"_sjis));
    title_ = new QLineEdit;
    title_->setMaxLength(title_length);
    row->addWidget(label_);
    row->addWidget(title_);
    layout->addLayout(row);
    spoiler_ = new QCheckBox(to_qt("ネタバレ扱いにする（サムネイルに表示されません）"_sjis));
    layout->addWidget(spoiler_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* send = buttons->addButton(to_qt("送信する"_sjis), QDialogButtonBox::AcceptRole);
    buttons->addButton(to_qt("キャンセル"_sjis), QDialogButtonBox::RejectRole);
    send->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PostScreenshotDialog::Send);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    title_->setFocus();
  }

 private:
  // The field limits characters, while this limit counts the bytes of the converted text that is
  // sent.
  std::string Title() const { return std::string(sjis::truncate(from_qt(title_->text()), title_bytes)); }

  void Send() {
    if (Title().empty()) {
      host().ask({.text = "タイトルを入力してください。"_sjis, .caption = "お知らせ"_sjis});
      return;
    }
    const bool spoiler = spoiler_->isChecked();
    const platform::MessageBox question{
        .text = fmt::sprintf("%s\r\n%s\r\n%s", Title(), spoiler ? "ネタバレ属性：あり"_sjis : "ネタバレ属性：なし"_sjis,
                             "この内容でアップロードしてもよろしいですか？"_sjis),
        .caption = "確認"_sjis,
        .icon = platform::BoxIcon::Question,
        .buttons = platform::yes_no_buttons(),
        .default_button = 1};
    // Any other answer returns to the open form with the title and the mark as they were.
    if (host().ask(question) != platform::Answer::Yes) return;

    label_->setEnabled(false);
    title_->setEnabled(false);
    rules_->setText(to_qt("\nデータをアップロード中です..."_sjis));
    // The upload below blocks the event loop, so the new text must be painted now. User input is
    // left out, so that a second press of the button cannot enter Send again from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const PostForm form({"comment", Title()}, {"secret", spoiler ? "1" : "0"}, {.name = "ss", .path = screenshot_});
    ShowUploadReply(PostScreenshot(form));
    // The form closes after a failed upload too; another try starts from ShowPostScreenshotDialog.
    accept();
  }

  std::string screenshot_;
  QLabel* rules_;
  QLabel* label_;
  QLineEdit* title_;
  QCheckBox* spoiler_;
};

}  // namespace

void ShowPostScreenshotDialog(std::string_view screenshot) {
  const auto rules = RequestInfo("../ss_regulation.php", "");
  if (!rules) return ShowConnectionFailure();
  if (!rules->starts_with('*')) {
    host().ask({.text = *rules, .caption = "エラー"_sjis, .icon = platform::BoxIcon::Error});
    return;
  }
  PostScreenshotDialog(screenshot, *rules).exec();
}
