// vantoria-news ADDRESS [BACKDROP] shows the launcher's news page in a window of its own, for the launcher to take
// into its page. It says on its output, one line each:
//   window ID    the window to take in, once it is shown
//   open URL     an address that the page wants opened in the user's browser
// and ends when its input ends. The launcher says on its input, once it has taken the window in:
//   size WIDTH HEIGHT    the size of the page that the window fills
// Running apart, the browser's engine neither slows the game's start nor stays in it.

#include <unistd.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEngineSettings>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "news/news_view.h"

namespace {

/// Keys pressed while the pointer is over the page pass on to the launcher that holds it, as X11 sends a key to the
/// window under the pointer when that lies inside the one with the focus: the launcher's Enter and Escape start and
/// end wherever the pointer is.
void PassKeysOn(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
  if (!attributes) return;
  const uint32_t events = attributes->your_event_mask & ~(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
  std::free(attributes);
  xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &events);
  xcb_flush(connection);
}

/// The size in a line "size WIDTH HEIGHT" from the launcher.
std::optional<QSize> PageSize(const QByteArray& line) {
  constexpr int largest = 1 << 14;
  const QList<QByteArray> words = line.trimmed().split(' ');
  if (words.size() != 3 || words[0] != "size") return std::nullopt;
  bool wide = false, high = false;
  const QSize size(words[1].toInt(&wide), words[2].toInt(&high));
  if (!wide || !high || size.isEmpty() || size.width() > largest || size.height() > largest) return std::nullopt;
  return size;
}

void Say(const char* word, const QByteArray& what) {
  std::printf("%s %s\n", word, what.constData());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: vantoria-news ADDRESS [BACKDROP]\n", stderr);
    return 2;
  }
  news::LetTheEngineStart();
  // The toolkit and the engine take options from the arguments that they are given, and the address comes from
  // outside: they are given the program's name alone.
  int toolkit_argument_count = 1;
  QApplication application(toolkit_argument_count, argv);
  const std::optional<QSize> backdrop = argc > 2 ? news::PictureSize(QString::fromLocal8Bit(argv[2])) : std::nullopt;
  news::NewsView view(backdrop, [](const QUrl& url) { Say("open", url.toEncoded()); });
  // The launcher that takes the window in keeps the keys, and the window is never a window of its own in front. No
  // window manager takes it up either: one that had framed it would leave it hidden once the launcher has taken it.
  view.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
  view.setAttribute(Qt::WA_ShowWithoutActivating);
  view.settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  view.load(QUrl::fromEncoded(argv[1]));
  view.show();
  PassKeysOn(view);
  Say("window", QByteArray::number(static_cast<qulonglong>(view.winId())));

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray heard;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) return QApplication::quit();
    heard.append(bytes, count);
    for (qsizetype end; (end = heard.indexOf('\n')) >= 0; heard.remove(0, end + 1)) {
      if (const std::optional<QSize> size = PageSize(heard.left(end))) view.Place(*size);
    }
  });
  return QApplication::exec();
}
