#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/object/ref.h"

class D3DTexture;
class ISprite;

// The figure of the unit under the unit selection's cursor, standing on a shadow in the lower right corner. A worker
// reads its sprite file and decodes its pictures; the main thread makes the textures and the sprite once the worker has
// ended, so the worker never touches a screen and a screen that closes without it loses nothing. At most one worker
// runs at a time.
class UnitPreview {
 public:
  UnitPreview();
  ~UnitPreview();

  /// Loads the figure of the unit, or shows none for unit 0, and draws what is loaded.
  void Draw(int32_t unit_id);

  /// Seconds for which the list has been active; a flying unit bobs by it.
  double clock = 0;

 private:
  struct Wanted {
    std::string figure;
    float scale = 0;

    bool operator==(const Wanted&) const = default;
  };

  void TakeLoaded();
  void Start(const std::string& figure, float scale);

  std::unique_ptr<ISprite> sprite_;
  std::string figure_;
  float scale_ = 0;
  Ref<D3DTexture> shadow_;
  /// A figure that did not load is not tried again, and not logged again, while it is the one asked for.
  std::optional<Wanted> failed_;
};

/// Waits for a running worker, up to five seconds. One that is still busy then is kept: the next preview takes its
/// result, or the end of the game waits for it.
void UnitPreview_WaitForLoader();
/// Waits for a running worker however long it takes, so that none outlives the files and caches it reads.
void UnitPreview_EndLoader();
/// Whether a worker has been started and not yet taken back.
bool UnitPreview_IsLoading();
