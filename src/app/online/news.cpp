#include "app/online/news.h"

#include <QCoreApplication>
#include <QObject>

#include <atomic>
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
      QMetaObject::invokeMethod(
          this,
          [this, page = std::move(page)] {
            if (page) show_(*page);
            deleteLater();
          },
          Qt::QueuedConnection);
    });
  }

  ~NewsRequest() override {
    abort_ = true;
    thread_.join();
  }

 private:
  std::function<void(std::string_view)> show_;
  std::atomic<bool> abort_ = false;
  std::thread thread_;
};

}  // namespace

void RequestNewsPage(std::function<void(std::string_view html)> show) {
  auto address = InfoPageAddress(std::nullopt, "");
  if (!address || !QCoreApplication::instance()) return;
  new NewsRequest(std::move(*address), std::move(show));
}
