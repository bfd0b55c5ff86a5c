#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <cmath>
#include <optional>

#include "app/dialogs/launcher/launcher.h"
#include "app/hooks.h"
#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/screen/links.h"
#include "base/settings/options.h"
#include "platform/host/desktop/qt_text.h"

namespace {

platform::Bytes LoadDocument(std::string_view name) {
  const QuietLog optional;
  return LoadFile(GetResourcePath(ResourceKey::Document, name)).value_or(platform::Bytes());
}

QImage LoadPicture(std::string_view name) {
  const platform::Bytes file = LoadDocument(name);
  return QImage::fromData(file.data(), static_cast<int>(file.size()));
}

/// A page is in UTF-8 if it can be read as that, and otherwise in code page 932.
QString Decode(std::string_view html) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(QByteArrayView(html.data(), std::ssize(html)));
  return utf8.hasError() ? platform::to_qt(html) : text;
}

/// Runs no scripts, and takes pictures only from the installation's documents. Links open on the desktop.
class NewsView final : public QTextBrowser {
 public:
  NewsView() {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, [](const QUrl& link) {
      if (!QStringList{"http", "https", "mailto"}.contains(link.scheme())) return;
      OpenLink(link_number::given_address, link.toEncoded().toStdString());
    });
  }

  /// A page that is not shown yet is laid out when it is, at its own size.
  void Show(std::string_view html) {
    html_ = Decode(html);
    zoom_.reset();
    if (isVisible()) Render();
  }

 private:
  QVariant loadResource(int type, const QUrl& name) override {
    const QImage picture =
        type == QTextDocument::ImageResource ? LoadPicture(platform::from_qt(name.fileName())) : QImage();
    if (picture.isNull()) return QImage();
    return picture.scaled(picture.size() * Zoom(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }

  void showEvent(QShowEvent* event) override {
    QTextBrowser::showEvent(event);
    if (!zoom_) Render();
  }

  void resizeEvent(QResizeEvent* event) override {
    QTextBrowser::resizeEvent(event);
    if (Zoom() == zoom_) return;
    if (isVisible()) {
      Render();
    } else {
      zoom_.reset();
    }
  }

  /// A page is laid out for the size of its backdrop, in whole percent as a browser zooms.
  double Zoom() const {
    constexpr double percent = 100;
    if (backdrop_.isEmpty()) return 1;
    const double fit = std::min(double(width()) / backdrop_.width(), double(height()) / backdrop_.height());
    return std::floor(fit * percent + 0.5) / percent;
  }

  void Render() {
    zoom_ = Zoom();
    QFont zoomed = font();
    zoomed.setPointSizeF(fontInfo().pointSizeF() * *zoom_);
    document()->clear();
    document()->setDefaultFont(zoomed);
    setHtml(html_);
  }

  QSize backdrop_ = LoadPicture("back.jpg").size();
  QString html_;
  std::optional<double> zoom_;  ///< That of the page as it was last laid out; nothing when it waits to be.
};

}  // namespace

void BuildNewsPage(Form page) {
  const QPointer<NewsView> view = new NewsView;
  page.Add(view);
  view->Show(platform::as_text(LoadDocument("index.html")));
  if (!ConnectNetwork) return;
  DialogHooks.RequestNewsPage([view](std::string_view html) {
    if (view) view->Show(html);
  });
}
