/*
 * Shows the progress of an update while a worker thread fetches it, and turns the worker's events
 * into widget changes and one result. The constructor starts the worker, whose events wait in a
 * locked queue until the main thread takes them. Cancelling only sets flags: the window closes
 * when the worker's last event arrives. The destructor joins the worker, so that it cannot post to
 * a window that is gone.
 */
#include "app/online/update_dialog.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <deque>
#include <mutex>
#include <thread>

#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace {

using platform::to_qt;
using Kind = DownloadEvent::Kind;

// Equals the thousandths that Progress events carry, so their value goes to the bar unscaled: 437
// fills 43.7 percent of it.
constexpr int bar_range = 1000;
constexpr int least_width = 440;

class UpdateDownloadDialog final : public QDialog {
 public:
  UpdateDownloadDialog(std::string_view title, const std::vector<std::string>& addresses)
      : QDialog(platform::dialog_parent()) {
    setWindowTitle(to_qt(title));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    text_ = new QLabel;
    text_->setAlignment(Qt::AlignCenter);
    // The progress text has two lines; room for both from the start keeps the window from growing
    // when the first one arrives.
    text_->setMinimumSize(least_width, text_->fontMetrics().lineSpacing() * 2);
    bar_ = new QProgressBar;
    bar_->setRange(0, bar_range);
    bar_->setTextVisible(false);
    auto* cancel = new QPushButton(to_qt("キャンセル"_sjis));
    connect(cancel, &QPushButton::clicked, this, &UpdateDownloadDialog::reject);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);

    // Started last, when the widgets exist. The addresses are copied, so the worker does not
    // depend on the caller's vector.
    thread_ = std::thread([this, addresses] {
      UpdateDownloadThread(addresses, control_, [this](DownloadEvent event) { Post(std::move(event)); });
    });
  }

  ~UpdateDownloadDialog() override {
    // Must come before the join, which would otherwise wait for the rest of the download.
    control_.abort = true;
    thread_.join();
  }

  /// Escape, the close box and the button ask first.
  void reject() override {
    if (ended_) return;
    const platform::MessageBox question{.text = "アップデートを中断しますか？"_sjis,
                                        .caption = "確認"_sjis,
                                        .icon = platform::BoxIcon::Question,
                                        .buttons = platform::yes_no_buttons(),
                                        .default_button = 1};
    // The download may end while the question is open, so the flag is read again after the answer,
    // and a late Yes changes nothing.
    if (ended_ || platform::host().ask(question) != platform::Answer::Yes || ended_) return;
    // Set before the notice, so that a download that ends meanwhile is not started.
    control_.cancel = true;
    // Ends the network call in progress. The dialog is not closed here: the worker notices the
    // flags and posts End with Failed, which closes it.
    control_.abort = true;
    platform::host().ask({.text = "環境設定でアップデートのチェックを行わないようにすることが出来ます。"_sjis,
                          .caption = "お知らせ"_sjis,
                          .icon = platform::BoxIcon::Information});
  }

 private:
  /// On the worker. The event passes through a queue of our own, under a lock that a thread checker can follow, which
  /// Qt's own are not; the Qt event posted for each only calls the dialog to take it.
  void Post(DownloadEvent event) {
    {
      const std::lock_guard lock(events_mutex_);
      events_.push_back(std::move(event));
    }
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }

  void customEvent(QEvent*) override {
    DownloadEvent event;
    {
      const std::lock_guard lock(events_mutex_);
      if (events_.empty()) return;
      event = std::move(events_.front());
      events_.pop_front();
    }
    // Outside the lock, since this may show a box, and the worker would be stuck in Post for as
    // long as it stood.
    Take(event);
  }

  void Take(const DownloadEvent& event) {
    switch (event.kind) {
      case Kind::Text: text_->setText(to_qt(event.text)); break;
      case Kind::Progress: bar_->setValue(event.value); break;
      case Kind::Error:
        // Set before the box, so that reject does nothing while the error is being shown.
        ended_ = true;
        platform::host().ask({.text = event.text, .caption = "エラー"_sjis, .icon = platform::BoxIcon::Error});
        done(static_cast<int>(DownloadResult::Failed));
        break;
      case Kind::End: End(event.value); break;
    }
  }

  void End(int result) {
    // Only the first ending closes the dialog; an End after it is dropped.
    if (std::exchange(ended_, true)) return;
    done(result);
  }

  QLabel* text_;
  QProgressBar* bar_;
  std::mutex events_mutex_;
  std::deque<DownloadEvent> events_;
  DownloadControl control_;
  // Used on the main thread alone, so it needs no lock.
  bool ended_ = false;
  std::thread thread_;
};

}  // namespace

DownloadResult RunUpdateDownloadDialog(std::string_view title, const std::vector<std::string>& addresses) {
  UpdateDownloadDialog dialog(title, addresses);
  return dialog.exec() == static_cast<int>(DownloadResult::Downloaded) ? DownloadResult::Downloaded
                                                                       : DownloadResult::Failed;
}
