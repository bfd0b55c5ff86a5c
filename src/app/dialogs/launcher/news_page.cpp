#include <fmt/format.h>

#include <QEvent>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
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

/// "back.jpg" of the documents, which the page is zoomed to fit; empty when it has no place on the disk.
QString BackdropPath() {
  const auto path = platform::host_path(GetResourcePath(ResourceKey::Document, "back.jpg"));
  return path ? QString::fromStdString(path->native()) : QString();
}

/// The browser runs as a program of its own beside the game's, so that the game neither loads its engine nor waits
/// for it to start. Its window joins the page once it is shown, and the addresses that it hands out go to the user's
/// browser. When the page closes, the browser is told to end, and does so in its own time.
class NewsBrowser final : public QObject {
 public:
  NewsBrowser(QWidget& page, const std::string& address) : QObject(&page), page_(&page) {
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] { ReadLines(); });
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto program = platform::program_file().parent_path() / "vantoria-news";
    process_->start(QString::fromStdString(program.native()), {QString::fromStdString(address), BackdropPath()});
  }

  ~NewsBrowser() override {
    if (process_->state() == QProcess::NotRunning) {
      delete process_;
    } else {
      connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
      process_->closeWriteChannel();
    }
  }

 private:
  void ReadLines() {
    while (process_->canReadLine()) {
      const QByteArray line = process_->readLine().trimmed();
      const QByteArray word = line.left(line.indexOf(' ')), rest = line.mid(word.size() + 1);
      if (word == "window") {
        bool is_number = false;
        if (const WId id = rest.toULongLong(&is_number); is_number) TakeWindow(id);
      }
      if (word == "open") {
        if (const auto address = AddressForTheDesktop(rest.toStdString())) {
          OpenLink(link_number::given_address, *address);
        }
      }
    }
  }

  /// Only the first window named is taken in.
  void TakeWindow(WId id) {
    if (!page_ || !id || taken_) return;
    taken_ = true;
    // The keys stay with the launcher, whose Enter and Escape start and end; the page takes none.
    QWidget* view = QWidget::createWindowContainer(QWindow::fromWinId(id), page_, Qt::WindowDoesNotAcceptFocus);
    view->setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    page_->layout()->addWidget(view);
  }

  /// The browser zooms its page for the size that it fills here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* view = static_cast<QWidget*>(watched);
    if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && view->isVisible()) {
      process_->write(QByteArray("size ") + QByteArray::number(view->width()) + ' ' +
                      QByteArray::number(view->height()) + '\n');
    }
    return false;
  }

  QPointer<QWidget> page_;
  bool taken_ = false;
  QProcess* process_ = new QProcess;  ///< Left to end in its own time once the page has gone.
};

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

std::optional<std::string> AddressForTheDesktop(std::string_view named) {
  const QUrl url(QString::fromUtf8(named.data(), qsizetype(named.size())), QUrl::StrictMode);
  if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme())) return std::nullopt;
  if (url.scheme() != "mailto" && url.host().isEmpty()) return std::nullopt;
  return url.toEncoded().toStdString();
}

void BuildNewsPage(Form page) {
  auto* holder = new QWidget;
  (new QVBoxLayout(holder))->setContentsMargins(0, 0, 0, 0);
  page.Add(holder);
  const std::string address = NewsPageAddress();
  if (!address.empty()) new NewsBrowser(*holder, address);
}
