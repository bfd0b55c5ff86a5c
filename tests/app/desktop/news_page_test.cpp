#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "app/dialogs/launcher/launcher.h"
#include "base/net/info_service.h"
#include "base/settings/options.h"
#include "base/support/game_folder.h"
#include "base/system/product.h"
#include "news/news_view.h"

namespace {

/// The launcher's news page over an installation whose backdrop is 400 by 300 pixels, on a display of its own. The
/// browser's engine serves one toolkit for the life of the process, so the tests share it.
class NewsPage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argument_count = 0;
    news::LetTheEngineStart();
    application = new QApplication(argument_count, nullptr);
  }
  static void TearDownTestSuite() { delete application; }

  static inline QApplication* application = nullptr;

  NewsPage() {
    ConnectNetwork = 0;
    folder.write("doc\\back.jpg", Png({400, 300}));
  }

  /// Builds the page and waits until it has shown what it loaded.
  void Open(std::string_view html, QSize size = {555, 450}, bool placed = true) {
    folder.write("doc\\index.html", html);
    const QString doc = QString::fromStdString((folder.program() / "doc").native());
    view_ = std::make_unique<news::NewsView>(news::PictureSize(doc + "/back.jpg"), [this](const QUrl& url) {
      opened.push_back(url.toEncoded().toStdString());
    });
    view_->setFixedSize(size);
    if (placed) view_->Place(size);
    view_->load(QUrl::fromLocalFile(doc + "/index.html"));
    view_->show();
    AwaitLoad();
  }

  void AwaitLoad() const {
    QEventLoop loop;
    QObject::connect(view_.get(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
    loop.exec();
  }

  /// What a script of the test answers in the page.
  std::string Ask(const QString& expression) const {
    QEventLoop loop;
    std::string answer = "(no answer)";
    view_->page()->runJavaScript(expression, [&](const QVariant& value) {
      answer = value.toString().toStdString();
      loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
    loop.exec();
    return answer;
  }

  /// Clicks the middle of an element as the user does, which a page's own script cannot do for it.
  void Click(const QString& id) const {
    const QStringList place =
        QString::fromStdString(Ask(QString("(r => [r.left + r.width / 2, r.top + r.height / 2].join(' '))"
                                           "(document.getElementById('%1').getBoundingClientRect())")
                                       .arg(id)))
            .split(' ');
    const QPointF point = QPointF(place.value(0).toDouble(), place.value(1).toDouble()) * view_->zoomFactor();
    QWidget* target = view_->focusProxy();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    }
  }

  /// Lets the page and its engine do what they have been asked.
  static void Settle(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
  }

  GameFolder folder;
  std::vector<std::string> opened;  ///< What the page handed to the user's browser.
  std::unique_ptr<news::NewsView> view_;

 private:
  static std::string Png(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    picture.save(&file, "PNG");
    return file.data().toStdString();
  }
};

TEST_F(NewsPage, RunsThePagesScriptsAndLoadsItsPictures) {
  Open(R"(<html><body><p id="news">installed</p><img id="back" src="back.jpg">
    <script>document.getElementById("news").textContent = "written by a script";</script></body></html>)");
  EXPECT_EQ(Ask("document.getElementById('news').textContent"), "written by a script");
  EXPECT_EQ(Ask("String(document.getElementById('back').naturalWidth)"), "400");
}

TEST_F(NewsPage, ZoomsOnceSoThatItsBackdropFillsTheView) {
  Open("<p>installed</p>");  // 555 / 400 = 1.3875 is the smaller scale, and the zoom comes in whole percent.
  EXPECT_NEAR(view_->zoomFactor(), 1.39, 1e-9);
  view_->setFixedSize(800, 600);
  Settle(std::chrono::milliseconds(200));
  EXPECT_NEAR(view_->zoomFactor(), 1.39, 1e-9) << "it is not zoomed again";
}

// The browser runs apart, and its window may have loaded the page before the launcher has taken it in.
TEST_F(NewsPage, ZoomsForThePlaceThatItIsGivenInTheLauncher) {
  Open("<p>installed</p>", {555, 450}, false);
  EXPECT_NEAR(view_->zoomFactor(), 1, 1e-9);
  view_->setFixedSize(800, 660);
  view_->Place({800, 660});  // 800 / 400 = 2 is the smaller scale.
  EXPECT_NEAR(view_->zoomFactor(), 2, 1e-9);
}

TEST_F(NewsPage, WithoutItsBackdropItIsNotZoomed) {
  folder.write("doc\\back.jpg", "");
  Open("<p>installed</p>");
  EXPECT_NEAR(view_->zoomFactor(), 1, 1e-9);
}

TEST_F(NewsPage, OfflineItIsTheInstalledPageWithTheProductAndItsTitle) {
  const std::string title = QString::fromUtf8(GetProductTitle().c_str()).toStdString();
  const std::string address = NewsPageAddress();
  const std::string installed =
      QUrl::fromLocalFile(QString::fromStdString((folder.program() / "doc" / "index.html").native()))
          .toString(QUrl::FullyEncoded)
          .toStdString();
  EXPECT_EQ(address, installed + "?" + BuildInfoQuery() + "&title=" + EscapeNewsTitle(title).value());
}

TEST_F(NewsPage, TheTitleIsEscapedByteByByteInLowerCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"The Lantern Garden", "The%20Lantern%20Garden"},
      {"a&b=c?d#e", "a%26b%3dc%3fd%23e"},
      {"100% \"`$+,;<>@[\\]^{|}", "100%%20%22%60%24%2b%2c%3b%3c%3e%40%5b%5c%5d%5e%7b%7c%7d"},
      {"日", "%e6%97%a5"},
      {"~!*'()-._:/", "~!*'()-._:/"},
  };
  for (const auto& [title, escaped] : cases) EXPECT_EQ(EscapeNewsTitle(title), escaped) << title;
  EXPECT_EQ(EscapeNewsTitle(std::string(1023, 'x')), std::string(1023, 'x'));
  std::string too_long(1022, 'x');
  too_long.back() = ' ';
  EXPECT_EQ(EscapeNewsTitle(too_long), std::nullopt) << "too long for the address";
}

TEST_F(NewsPage, LinksOpenInThePageAndThoseForANewWindowInTheBrowser) {
  folder.write("doc\\more.html", std::string_view("<p id='more'>more</p>"));
  Open(R"(<a id="here" href="more.html">here</a> <a id="away" href="https://example.org/" target="_blank">away</a>)");
  Ask("document.getElementById('away').click(), ''");
  Settle(std::chrono::milliseconds(500));
  EXPECT_THAT(opened, testing::ElementsAre("https://example.org/"));
  Ask("document.getElementById('here').click(), ''");
  AwaitLoad();
  EXPECT_EQ(Ask("document.getElementById('more').textContent"), "more");
  EXPECT_EQ(opened.size(), 1u);
}

// A page from the web may hand the desktop a web page or a mail, but no file of this machine and no other program.
TEST_F(NewsPage, HandsTheDesktopOnlyWebPagesAndMail) {
  Open(R"(<a id="file" href="file:///etc/hostname" target="_blank">file</a>
    <a id="program" href="otherprogram:run" target="_blank">program</a>
    <a id="here" href="otherprogram:run">program here</a>
    <a id="mail" href="mailto:news@example.org">mail</a>)");
  for (const char* link : {"file", "program", "here", "mail"}) {
    Click(link);
    Settle(std::chrono::milliseconds(300));
  }
  Ask("window.open('file:///etc/hostname'), ''");
  Settle(std::chrono::milliseconds(300));
  EXPECT_THAT(opened, testing::ElementsAre("mailto:news@example.org"));
}

// The browser's program hands out what its page wants opened, and what its page's own processes print goes the same
// way: the launcher takes from it only well-formed web pages and mail.
TEST(NewsBrowserOutput, TheDesktopGetsOnlyWebPagesAndMail) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"https://example.org/news?a=1", "https://example.org/news?a=1"},
      {"http://example.org/", "http://example.org/"},
      {"mailto:news@example.org", "mailto:news@example.org"},
      {"file:///etc/hostname", std::nullopt},
      {"otherprogram:run", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https:///nohost", std::nullopt},
      {"https://example.org/a b", std::nullopt},
      {"-o https://example.org/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [named, taken] : cases) EXPECT_EQ(AddressForTheDesktop(named), taken) << named;
}

// The address comes from outside, so the toolkit and the engine take none of their options from it; and the program
// ends when the launcher closes its input.
TEST_F(NewsPage, ItsProgramTakesNoOptionsFromItsAddressAndEndsWithItsInput) {
  QProcess browser;
  browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  browser.start(NEWS_PROGRAM, {"-platform", "nosuch"});
  QByteArray said;
  for (int wait = 0; wait < 60 && !said.contains('\n'); ++wait) {
    if (browser.waitForReadyRead(1000)) said += browser.readAll();
  }
  EXPECT_TRUE(said.startsWith("window ")) << said.toStdString();
  browser.closeWriteChannel();
  ASSERT_TRUE(browser.waitForFinished(60000));
  EXPECT_EQ(browser.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(browser.exitCode(), 0);
}

}  // namespace
