/*
 * Runs the dialog that posts a screenshot against a local server and checks the boxes it shows and
 * the form it sends. The server hands out the rules first and takes the upload afterwards, both
 * with texts that a test can change before it calls Post. Post queues the test's actions and then
 * runs the modal dialog, which blocks until those actions have closed it.
 */
#include "app/online/screenshot_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/online/online_test.h"
#include "base/net/info_service.h"
#include "base/settings/registry.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/text/sjis.h"

using platform::Answer;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ScreenshotPosting : public OnlineTest {
 protected:
  ScreenshotPosting() {
    server.http().Get("/ss_regulation.php", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(rules, "text/plain");
    });
    server.http().Post("/ss_upload.php", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a thread of the server while the test reads the upload on its own, so
      // both sides take the lock.
      const std::lock_guard hold(lock);
      upload = request;
      response.set_content(upload_reply, "text/plain");
    });
    WriteRegistryValue(RegistryHive::Product, main_section, info_server_setting,
                       platform::Setting::text(server.address() + "/"));
    folder.write("U:\\ss\\shot.jpg", "a picture");
  }

  /// Runs the dialog, and does this to it once it shows.
  void Post(std::function<void(QDialog&)> act) {
    // The timer has to be set before the dialog is shown, as the call below does not return while
    // it is open. It fires in the dialog's own event loop; if no modal dialog is up by then, the
    // cast gives null and nothing is done.
    QTimer::singleShot(0, [act] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
    ShowPostScreenshotDialog("U:\\ss\\shot.jpg");
  }

  static void Fill(QDialog& dialog, const std::string& title, bool spoiler) {
    // findChild takes the first match, so this relies on the dialog having a line edit and a check
    // box.
    dialog.findChild<QLineEdit*>()->setText(platform::to_qt(title));
    dialog.findChild<QCheckBox*>()->setChecked(spoiler);
  }

  static void Press(QDialog& dialog, const std::string& label) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      // The function returns with the click, because the click may close the dialog and the
      // remaining buttons need no look.
      if (button->text() == platform::to_qt(label)) return button->click();
    }
    ADD_FAILURE() << label;
  }

  LoopbackServer server;
  // The leading star marks the text as rules. Without it the text is shown in an error box and
  // there is no upload.
  std::string rules = "*Be kind.";
  // The box shows just "Thank you": the number in front and the lines after the first are dropped.
  std::string upload_reply = "100 Thank you\r\nmore";
  std::mutex lock;
  httplib::Request upload;
};

const std::string connection_failure =
    "サーバーとの接続に失敗しました。\nネットワーク接続に異常がなければ\nしばらく間を空けてから試してみてください。"_sjis;

TEST_F(ScreenshotPosting, UploadsTheShotWithItsTitleAndTellsTheReply) {
  virtual_host.host.answers = {Answer::Yes};
  Post([](QDialog& dialog) {
    // Two spaces count as a title and are sent untrimmed, unlike the empty title of the next test.
    Fill(dialog, "  ", true);
    Press(dialog, "送信する"_sjis);
  });
  EXPECT_THAT(Boxes(),
              ElementsAre(std::pair("確認"_sjis,
                                    "  \r\nネタバレ属性：あり\r\nこの内容でアップロードしてもよろしいですか？"_sjis),
                          std::pair("お知らせ"_sjis, std::string("Thank you"))));
  const std::lock_guard hold(lock);
  EXPECT_EQ(upload.get_file_value("comment").content, "  ");
  EXPECT_EQ(upload.get_file_value("secret").content, "1");
  EXPECT_EQ(upload.get_file_value("ss").content, "a picture");
  EXPECT_EQ(upload.get_file_value("ss").filename, "U:\\ss\\shot.jpg");
}

TEST_F(ScreenshotPosting, AnEmptyTitleKeepsTheDialog) {
  Post([](QDialog& dialog) {
    Press(dialog, "送信する"_sjis);
    EXPECT_TRUE(dialog.isVisible());
    // The refused title leaves the dialog open, so it must be cancelled here or Post would never
    // return.
    Press(dialog, "キャンセル"_sjis);
  });
  EXPECT_THAT(Boxes(), ElementsAre(std::pair("お知らせ"_sjis, "タイトルを入力してください。"_sjis)));
  EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(ScreenshotPosting, EachReplyHasItsBox) {
  const struct {
    std::string reply;
    std::string caption, text;
  } cases[] = {
      {"100 ok", "お知らせ"_sjis, "ok"},       {"99 busy", "エラー"_sjis, connection_failure},
      {"", "エラー"_sjis, connection_failure}, {"300 too large", "エラー"_sjis, "too large"},
      {"-1 banned", "エラー"_sjis, "banned"},
  };
  // A reply of 100 gives a notice, while 99 and an empty reply count as a failed connection. For
  // 300 and -1 the server's own words appear under the error caption.
  for (const auto& c : cases) {
    upload_reply = c.reply;
    // The host keeps the boxes of earlier cases, so they are cleared to leave the question and the
    // one box of this reply.
    virtual_host.host.asked.clear();
    virtual_host.host.answers = {Answer::Yes};
    Post([](QDialog& dialog) {
      Fill(dialog, "t", false);
      Press(dialog, "送信する"_sjis);
    });
    EXPECT_THAT(Boxes(), ElementsAre(testing::_, std::pair(c.caption, c.text))) << c.reply;
  }
}

TEST_F(ScreenshotPosting, RulesThatDoNotComeOrAreNoRulesEndIt) {
  rules = "Posting is closed.";
  // No dialog is expected in either call. The reject is there to close one that did appear, which
  // would otherwise block the test.
  Post([](QDialog& dialog) { dialog.reject(); });
  WriteRegistryValue(RegistryHive::Product, main_section, info_server_setting,
                     platform::Setting::text("http://127.0.0.1:1/"));
  Post([](QDialog& dialog) { dialog.reject(); });
  EXPECT_THAT(Boxes(), ElementsAre(std::pair("エラー"_sjis, std::string("Posting is closed.")),
                                   std::pair("エラー"_sjis, connection_failure)));
}

}  // namespace
