#include <fmt/format.h>
#include <unistd.h>

#include <QImageReader>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cmath>
#include <optional>

#include "app/dialogs/launcher/launcher.h"
#include "base/files/resource_path.h"
#include "base/net/info_service.h"
#include "base/screen/links.h"
#include "base/settings/options.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t longest_escaped_title = 1023;
constexpr double percent = 100;

/// Bytes that stand for themselves in the title of the installed page's address.
bool KeptInTitle(unsigned char byte) {
  constexpr std::string_view escaped = "\"`#$&+,;<=>?@[\\]^{|}";
  return byte >= 0x21 && byte <= 0x7E && escaped.find(static_cast<char>(byte)) == std::string_view::npos;
}

/// The address of a file of the installation's documents, or nothing when it has no place on the disk.
std::optional<QString> DocumentAddress(std::string_view name) {
  const auto path = platform::host_path(GetResourcePath(ResourceKey::Document, name));
  if (!path) return std::nullopt;
  return QUrl::fromLocalFile(QString::fromStdString(path->native())).toString(QUrl::FullyEncoded);
}

/// The size of "back.jpg" of the documents, which the page is zoomed to fit; nothing when it cannot be read.
std::optional<QSize> BackdropSize() {
  const auto path = platform::host_path(GetResourcePath(ResourceKey::Document, "back.jpg"));
  if (!path) return std::nullopt;
  const QSize size = QImageReader(QString::fromStdString(path->native())).size();
  if (size.isEmpty()) return std::nullopt;
  return size;
}

/// The page comes from the web: of what it wants opened outside itself, the desktop gets web pages and mail, and never
/// a file of this machine or an address for another program.
void OpenOnTheDesktop(const QUrl& url) {
  if (QStringList{"http", "https", "mailto"}.contains(url.scheme())) {
    OpenLink(link_number::given_address, url.toEncoded().toStdString());
  }
}

/// What a page asks to open in a window of its own goes to the user's browser.
class ElsewherePage final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (url.scheme() == "about") return true;  // A window opened empty, which its opener may still send somewhere.
    OpenOnTheDesktop(url);
    deleteLater();
    return false;
  }
};

/// The page opens its links in itself, and those that want a window of their own in the user's browser, as do the
/// addresses that a browser cannot show, such as mail.
class NewsPageView final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  QWebEnginePage* createWindow(WebWindowType) override { return new ElsewherePage(this); }

  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (QStringList{"http", "https", "file", "data", "about"}.contains(url.scheme())) return true;
    if (type == NavigationTypeLinkClicked && main_frame) OpenOnTheDesktop(url);
    return false;
  }
};

/// Shows the page and, once it has loaded and is shown, zooms it once so that its backdrop fills the view.
class NewsView final : public QWebEngineView {
 public:
  NewsView() {
    setPage(new NewsPageView(this));
    connect(this, &QWebEngineView::loadFinished, [this] {
      loaded_ = true;
      ZoomOnce();
    });
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWebEngineView::showEvent(event);
    ZoomOnce();
  }

 private:
  void ZoomOnce() {
    if (!loaded_ || !isVisible() || zoomed_) return;
    zoomed_ = true;
    const std::optional<QSize> backdrop = BackdropSize();
    if (!backdrop) return;
    const double fit = std::min(double(width()) / backdrop->width(), double(height()) / backdrop->height());
    setZoomFactor(std::floor(zoomFactor() * percent * fit + 0.5) / percent);
  }

  bool loaded_ = false;
  bool zoomed_ = false;
};

/// The engine's sandbox refuses to start for the superuser, as a build machine often is; for it alone it is off.
/// This is the one place that decides it.
void LetTheEngineStart() {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace

std::optional<std::string> EscapeNewsTitle(std::string_view utf8) {
  std::string escaped;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    escaped += KeptInTitle(byte) ? std::string(1, c) : fmt::format("%{:02x}", byte);
  }
  if (escaped.size() > longest_escaped_title) return std::nullopt;
  return escaped;
}

std::string NewsPageAddress() {
  if (ConnectNetwork) {
    if (auto address = InfoPageAddress(std::nullopt, "")) return *address;
  }
  const std::optional<QString> page = DocumentAddress("index.html");
  if (!page) return {};
  std::string address = page->toStdString() + "?" + BuildInfoQuery();
  const QString title = platform::to_qt(GetProductTitle());
  if (const auto escaped = EscapeNewsTitle(title.toUtf8().toStdString())) address += "&title=" + *escaped;
  return address;
}

void BuildNewsPage(Form page) {
  LetTheEngineStart();
  const QPointer<NewsView> view = new NewsView;
  page.Add(view);
  const std::string address = NewsPageAddress();
  if (!address.empty()) view->load(QUrl(QString::fromStdString(address)));
}
