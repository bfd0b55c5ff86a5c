#include "news/news_view.h"

#include <unistd.h>

#include <QImageReader>
#include <QWebEnginePage>
#include <cmath>

namespace news {
namespace {

constexpr double percent = 100;

using Opener = std::function<void(const QUrl&)>;

/// The page comes from the web: of what it wants opened outside itself, only web pages and mail leave it.
void OpenOutside(const Opener& open, const QUrl& url) {
  if (QStringList{"http", "https", "mailto"}.contains(url.scheme())) open(url);
}

/// What a page asks to open in a window of its own goes to the user's browser.
class ElsewherePage final : public QWebEnginePage {
 public:
  ElsewherePage(QObject* parent, Opener open) : QWebEnginePage(parent), open_(std::move(open)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (url.scheme() == "about") return true;  // A window opened empty, which its opener may still send somewhere.
    OpenOutside(open_, url);
    deleteLater();
    return false;
  }

 private:
  Opener open_;
};

/// The page opens its links in itself, and those that want a window of their own in the user's browser, as do the
/// addresses that a browser cannot show, such as mail.
class NewsPageView final : public QWebEnginePage {
 public:
  NewsPageView(QObject* parent, Opener open) : QWebEnginePage(parent), open_(std::move(open)) {}

 protected:
  QWebEnginePage* createWindow(WebWindowType) override { return new ElsewherePage(this, open_); }

  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (QStringList{"http", "https", "file", "data", "about"}.contains(url.scheme())) return true;
    if (type == NavigationTypeLinkClicked && main_frame) OpenOutside(open_, url);
    return false;
  }

 private:
  Opener open_;
};

}  // namespace

NewsView::NewsView(std::optional<QSize> backdrop, std::function<void(const QUrl&)> open_elsewhere)
    : backdrop_(backdrop) {
  setPage(new NewsPageView(this, std::move(open_elsewhere)));
  connect(this, &QWebEngineView::loadFinished, [this] {
    loaded_ = true;
    ZoomOnce();
  });
}

void NewsView::showEvent(QShowEvent* event) {
  QWebEngineView::showEvent(event);
  ZoomOnce();
}

void NewsView::Place(QSize size) {
  resize(size);
  placed_ = true;
  ZoomOnce();
}

void NewsView::ZoomOnce() {
  if (!loaded_ || !placed_ || !isVisible() || zoomed_) return;
  zoomed_ = true;
  if (!backdrop_) return;
  const double fit = std::min(double(width()) / backdrop_->width(), double(height()) / backdrop_->height());
  setZoomFactor(std::floor(zoomFactor() * percent * fit + 0.5) / percent);
}

void LetTheEngineStart() {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::optional<QSize> PictureSize(const QString& path) {
  const QSize size = QImageReader(path).size();
  if (size.isEmpty()) return std::nullopt;
  return size;
}

}  // namespace news
