#include "app/online/news.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "base/net/info_service.h"

namespace {

constexpr size_t largest_page = 1 << 20;

/// Lives while its request runs, or until the program ends, which stops the request at once.
class NewsRequest final : public QObject {
 public:
  NewsRequest(std::string address, std::function<void(std::string_view)> show)
      : QObject(QCoreApplication::instance()), show_(std::move(show)) {
    const platform::HttpLimits limits{.connect = std::chrono::seconds(5),
                                      .stall = std::chrono::seconds(10),
                                      .total = std::chrono::seconds(20),
                                      .abort = &abort_};
    thread_ = std::thread([this, address = std::move(address), limits] {
      auto page = FetchText(address, largest_page, limits);
      {
        const std::lock_guard lock(page_mutex_);
        page_ = std::move(page);
      }
      QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    });
  }

  ~NewsRequest() override {
    abort_ = true;
    thread_.join();
  }

 private:
  /// The page passes under a lock of our own, which a thread checker can follow and Qt's are not; the Qt event only
  /// calls for it.
  void customEvent(QEvent*) override {
    std::optional<std::string> page;
    {
      const std::lock_guard lock(page_mutex_);
      page = std::move(page_);
    }
    if (page) show_(*page);
    deleteLater();
  }

  std::function<void(std::string_view)> show_;
  std::mutex page_mutex_;
  std::optional<std::string> page_;
  std::atomic<bool> abort_ = false;
  std::thread thread_;
};

}  // namespace

void RequestNewsPage(std::function<void(std::string_view html)> show) {
  auto address = InfoPageAddress(std::nullopt, "");
  if (!address || !QCoreApplication::instance()) return;
  new NewsRequest(std::move(*address), std::move(show));
}
