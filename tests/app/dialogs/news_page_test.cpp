/*
 * Checks how the news page scales its text and swaps it for fetched news. The fixture writes a
 * backdrop and an installed page, catches the page's request for news in a hook, and only then
 * builds the page. A test shows it at a chosen size and calls the caught function when the news
 * should arrive.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTextBrowser>
#include <functional>

#include "app/dialogs/form/sheet.h"
#include "app/dialogs/launcher/launcher.h"
#include "app/hooks.h"
#include "base/support/game_folder.h"

namespace {

/// The launcher's news page over an installation whose backdrop is 400 by 300 pixels, with the maker's news held
/// back until a test hands it over.
class NewsPage : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  NewsPage() {
    folder.write("doc\\back.jpg", Png({400, 300}));
    folder.write("doc\\index.html", std::string_view("<p>installed</p>"));
    DialogHooks.RequestNewsPage = [this](std::function<void(std::string_view)> show) { deliver = std::move(show); };
    BuildNewsPage(Form(page_));
    view_ = page_.findChild<QTextBrowser*>();
  }

  // The hook holds this fixture's address, so it must not outlive the test.
  ~NewsPage() override { DialogHooks.RequestNewsPage = nullptr; }

  void ShowAt(QSize size) {
    view_->setFixedSize(size);
    page_.show();
  }

  /// The text's size on the page for each of the browser's own points.
  double Zoom() const { return view_->document()->defaultFont().pointSizeF() / view_->fontInfo().pointSizeF(); }

  std::string Text() const { return view_->toPlainText().toStdString(); }

  GameFolder folder;
  std::function<void(std::string_view)> deliver;

 private:
  int argument_count_ = 0;
  // Declared after its argument count, which Qt keeps by reference, and before the page, whose
  // widgets must be gone before the application is.
  QApplication application_{argument_count_, nullptr};
  Sheet page_;

 protected:
  QTextBrowser* view_ = nullptr;

 private:
  static std::string Png(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    picture.save(&file, "PNG");
    return file.data().toStdString();
  }
};

TEST_F(NewsPage, IsLaidOutAtTheSizeItIsShownAtAndAgainAtANewScale) {
  // 700 / 400 = 1.75 is smaller than 700 / 300, so the width decides.
  ShowAt({700, 700});
  EXPECT_EQ(Text(), "installed");
  EXPECT_NEAR(Zoom(), 1.75, 1e-9);

  view_->setFixedSize(800, 600);
  EXPECT_NEAR(Zoom(), 2, 1e-9);
}

TEST_F(NewsPage, ZoomsInWholePercentAsABrowserDoes) {
  ShowAt({555, 450});  // 555 / 400 = 1.3875 is the smaller scale.
  EXPECT_NEAR(Zoom(), 1.39, 1e-9);
}

TEST_F(NewsPage, TheMakersNewsTakesThePlaceOfTheInstalledPage) {
  ShowAt({800, 600});
  deliver("<p>fetched</p>");
  EXPECT_EQ(Text(), "fetched");
  EXPECT_NEAR(Zoom(), 2, 1e-9);
}

TEST_F(NewsPage, AHiddenPageIsLaidOutAgainWhenItIsShown) {
  ShowAt({800, 600});
  // What happens while the page is hidden must show up later: 400 by 300 is the backdrop's own
  // size, hence a zoom of 1.
  view_->hide();
  view_->setFixedSize(400, 300);
  view_->show();
  EXPECT_NEAR(Zoom(), 1, 1e-9);

  view_->hide();
  deliver("<p>fetched</p>");
  view_->show();
  EXPECT_EQ(Text(), "fetched");
}

}  // namespace
