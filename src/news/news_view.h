#pragma once

#include <QSize>
#include <QUrl>
#include <QWebEngineView>
#include <functional>
#include <optional>

namespace news {

/// The launcher's news page: it opens its links in itself, and hands what wants a window of its own, or an address
/// that a browser cannot show, to `open_elsewhere`: web pages and mail only, never a file of this machine or an
/// address for another program. Once it has loaded, is shown and has its place, it zooms once so that a picture of
/// `backdrop`'s size fills it.
class NewsView final : public QWebEngineView {
 public:
  NewsView(std::optional<QSize> backdrop, std::function<void(const QUrl&)> open_elsewhere);

  /// The view has taken its place in the launcher's page, at this size, which its zoom is made for.
  void Place(QSize size);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ZoomOnce();

  std::optional<QSize> backdrop_;
  bool loaded_ = false;
  bool placed_ = false;
  bool zoomed_ = false;
};

/// The engine's sandbox refuses to start for the superuser, as a build machine often is; for it alone it is off. This
/// is the one place that decides it, before the toolkit starts.
void LetTheEngineStart();

/// The size of a picture file, read from its header; nothing when it cannot be read.
std::optional<QSize> PictureSize(const QString& path);

}  // namespace news
