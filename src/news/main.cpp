// vantoria-news ADDRESS [BACKDROP] shows the launcher's news page in a window of its own, for the launcher to take
// into its page. It says on its output, one line each:
//   window ID    the window to take in, once it is shown
//   open URL     an address that the page wants opened in the user's browser
// and ends when its input ends. Running apart, the browser's engine neither slows the game's start nor stays in it.

#include <unistd.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEngineSettings>
#include <cstdio>
#include <cstdlib>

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
  // The launcher that takes the window in keeps the keys, and the window is never a window of its own in front.
  view.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  view.setAttribute(Qt::WA_ShowWithoutActivating);
  view.settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  view.load(QUrl::fromEncoded(argv[1]));
  view.show();
  PassKeysOn(view);
  Say("window", QByteArray::number(static_cast<qulonglong>(view.winId())));

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char ignored[256];
    if (read(STDIN_FILENO, ignored, sizeof ignored) <= 0) QApplication::quit();
  });
  return QApplication::exec();
}
