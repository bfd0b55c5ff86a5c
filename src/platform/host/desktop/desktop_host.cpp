/*
 * Brings up Qt and joins its event loop to the game's message queue. The game calls pump_events or
 * wait_for_events; Qt then delivers input to the window's widgets, which turn it into messages.
 * Work flows the other way too: a message posted while Qt sleeps wakes its dispatcher, and a timer
 * ends the sleep when the queue next has something due. While a modal dialog runs a loop of its
 * own, that same timer keeps the game's messages moving.
 */
#include "platform/host/desktop/desktop_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/host/desktop/qt_window.h"
#include "platform/host/desktop/sdl_pads.h"
#include "platform/math/convert.h"

namespace platform {
namespace {

/// Qt aborts when it finds no display.
void report_start_failure(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Qt's warnings tell why no display could be opened, so they are still printed; lesser messages
  // are dropped.
  if (type == QtWarningMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  if (type != QtFatalMsg) return;
  std::fputs("The game needs a graphical desktop, and cannot connect to one.\n", stderr);
  // Returning from a fatal message would let Qt abort. This ends the process at once, without
  // running destructors on a half-built application.
  std::_Exit(EXIT_FAILURE);
}

class Toolkit {
 public:
  explicit Toolkit(std::string_view program_name) : name_(program_name) {
    // The handler is in place only while QApplication is constructed, which is where a missing
    // display is fatal.
    const QtMessageHandler usual_handler = qInstallMessageHandler(report_start_failure);
    application_.emplace(argument_count_, arguments_);
    qInstallMessageHandler(usual_handler);
    QApplication::setQuitOnLastWindowClosed(false);
    if (japanese_.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QApplication::installTranslator(&japanese_);
    }
    // QApplication adopts the user's locale when constructed, so this has to follow it. It keeps
    // the decimal point a point for the C library's number functions.
    std::setlocale(LC_NUMERIC, "C");
  }

 private:
  std::string name_;
  int argument_count_ = 1;
  // QApplication keeps references to the count and this array, which points into name_. All three
  // are declared before application_ and so outlive it.
  char* arguments_[2] = {name_.data(), nullptr};
  QTranslator japanese_;  ///< For the toolkit's own texts.
  std::optional<QApplication> application_;
};

/// The request lapses when the program ends.
void keep_screen_saver_off() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  auto request = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                "org.freedesktop.ScreenSaver", "Inhibit");
  QDBusConnection::sessionBus().send(request << QApplication::applicationName() << QString("Playing a game"));
}

bool start_opener(const QString& target) {
  // xdg-open would take a target with a leading dash for an option.
  return !target.startsWith('-') && QProcess::startDetached("xdg-open", {target});
}

class DesktopHost final : public Host {
 public:
  explicit DesktopHost(std::string_view program_name) : toolkit_(program_name) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    message_queue().set_waker([dispatcher] { dispatcher->wakeUp(); });
    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &alarm_, [this] { set_alarm(); });
    QObject::connect(&alarm_, &QTimer::timeout, serve_modal_dialog);
    keep_screen_saver_off();
  }

  // The waker holds a bare pointer to the dispatcher, so it goes before the members, and with them
  // QApplication, are destroyed.
  ~DesktopHost() override { message_queue().set_waker(nullptr); }

  Window& window() override { return window_; }
  Pads& pads() override { return *pads_; }
  audio::Output& audio_output() override { return *audio_output_; }
  gfx::Display* display() override { return window_.display(); }

  KeyRepeat key_repeat() const override {
    const double per_second = QApplication::styleHints()->keyboardAutoRepeatRate();
    // Maps 2.5 to 30 repeats a second onto 0 to 31. For example, 25 a second gives 22.5 * 31 /
    // 27.5 = 25.4, hence 25; rates beyond either end are clamped.
    return {.speed = std::clamp(math::round_to_even((per_second - 2.5) * 31 / 27.5), 0, 31)};
  }

  std::vector<math::Rect> monitors() const override {
    std::vector<math::Rect> rects;
    for (const QScreen* screen : QApplication::screens()) rects.push_back(from_qt(screen->geometry()));
    return rects;
  }

  void pump_events() override { process_events(QEventLoop::AllEvents); }
  void wait_for_events() override { process_events(QEventLoop::WaitForMoreEvents); }
  Answer ask(const MessageBox& box) override { return show_message_box(box); }
  bool open_address(std::string_view address) override { return start_opener(to_qt(address)); }
  bool open_file(const std::filesystem::path& path) override { return start_opener(QString::fromStdString(path)); }

 private:
  void process_events(QEventLoop::ProcessEventsFlag how) {
    QApplication::processEvents(how);
    // processEvents leaves deferred deletions alone when no Qt loop is running, so without this
    // line everything given to deleteLater, such as old menu popups, would pile up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_.follow_menu_loop();
  }

  /// Ends Qt's sleep when our queue next has something.
  void set_alarm() {
    // Rounded up so that the alarm does not ring before the message is due: 0.0052 seconds become
    // 6 milliseconds, not 5.
    if (const auto idle = message_queue().idle_time()) alarm_.start(math::ceil_to_int(*idle * 1000));
  }

  /// The game's own loop never enters Qt's, so a loop of Qt's is that of a modal dialog.
  static void serve_modal_dialog() {
    if (QThread::currentThread()->loopLevel() > 0) message_queue().dispatch_waiting();
  }

  // Comes first because the widgets and the timer below need a living QApplication, both when they
  // are built and when they are destroyed.
  Toolkit toolkit_;
  QtWindow window_{*this};
  QTimer alarm_;
  std::unique_ptr<Pads> pads_ = make_sdl_pads();
  std::unique_ptr<audio::Output> audio_output_ = audio::make_speaker_output();
};

}  // namespace

std::unique_ptr<Host> make_desktop_host(std::string_view program_name) {
  return std::make_unique<DesktopHost>(program_name);
}

}  // namespace platform
